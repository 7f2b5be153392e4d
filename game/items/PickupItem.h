// An item crate: bobs and turns above the road and gives an item to every kart that drives within 2.5
// units of it; then it is away for a second.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"

namespace game {

class PickupItem : public engine::Component {
public:
    static inline engine::Ref<PickupItem> mainItem; // the first crate of the race
    bool isMainItem = false;
    engine::Vector3 pRootPosition;   // rest position of the floating visual
    engine::Vector3 pShadowPosition; // road point under the crate + (0, 0.15, 0)
    float pSinOffset = 0.0f;         // phase of the bob
    float pReactivateTime = 0.0f;    // seconds until the crate is back; 0 while it is there
    engine::Ref<engine::GameObject> pRoot;
    engine::Ref<engine::GameObject> pItem;   // the visual child "PickupItem"
    engine::Ref<engine::GameObject> pShadow; // the shadow child "PickupItemShadow"
    float sqrRange = 6.25f;

    static constexpr float kAwaySeconds = 1.0f;

    void Initialize(const engine::RaycastHit& tRayHit);

    void Update() override;

private:
    void GiveItem(class KartController& aKart);
};

} // namespace game
