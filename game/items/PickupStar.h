// A star: turns above the road until a human driver comes within 2.5 units; it counts towards the race's
// stars (while the race is on) and is gone for the rest of the race. Computer drivers pass through it.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"

namespace game {

class PickupStar : public engine::Component {
public:
    static inline engine::Ref<PickupStar> mainStar; // the first star of the race
    bool isMainStar = false;
    engine::Vector3 pRootPosition;
    engine::Vector3 pShadowPosition;
    engine::Ref<engine::GameObject> pRoot;
    engine::Ref<engine::GameObject> pStar;   // the visual child "PickupStar"
    engine::Ref<engine::GameObject> pShadow; // the shadow child "PickupStarShadow"
    float sqrRange = 6.25f;

    void Initialize(const engine::RaycastHit& tRayHit);

    void Update() override;
};

} // namespace game
