// The hammer: spins round its owner's kart model for its lifetime (7 s from the equip), knocking over the
// first other kart its head comes near each frame, or else wearing down a block it touches.
#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace game {

class ItemHammer : public engine::Component {
public:
    float pYAngle = 0.0f; // spin, degrees
    float pLifetime = 0.0f;
    float pHitRadius = 1.65f; // reach of the hit point
    engine::Ref<engine::GameObject> pParent;
    engine::Ref<engine::GameObject> pRoot;
    engine::Ref<engine::GameObject> pHammer;   // the visual child "ItemHammer"
    engine::Ref<engine::GameObject> pHitDummy; // its child "ItemHammerHit_Dummy", the hit point
    std::string originController = "NotSet";

    static constexpr float kSpinDegreesPerSecond = 900.0f;

    void Initialize(engine::GameObject* aParent, float aLifeTime, const std::string& anOriginController);

    void Update() override;
};

} // namespace game
