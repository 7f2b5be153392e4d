// Hammer spin and strikes.
#include "game/items/ItemHammer.h"

#include "engine/scene/Time.h"
#include "game/core/GameLayers.h"
#include "game/items/ItemBlock.h"
#include "game/items/ItemRules.h"
#include "game/items/ItemStatistics.h"
#include "game/race/KartController.h"
#include "game/race/TrackData.h"

namespace game {

using engine::Vector3;

// Swings a hammer round its parent until its time runs out. Initialize hangs it on the parent and
// finds the hit point; each Update then ages it, turns the visual and tests that point against the
// other karts first and TrackData.blockList second, stopping at the first thing in reach. A frame
// that strikes a kart therefore leaves the blocks alone.
void ItemHammer::Initialize(engine::GameObject* aParent, float aLifeTime,
                            const std::string& anOriginController) {
    pRoot = gameObject();
    if (engine::Transform* visual = transform()->Find("ItemHammer")) {
        pHammer = visual->gameObject();
        if (engine::Transform* dummy = visual->Find("ItemHammerHit_Dummy")) pHitDummy = dummy->gameObject();
    }
    pParent = aParent;
    if (aParent) {
        transform()->SetParent(aParent->transform(), false);
        transform()->setLocalPosition(Vector3::zero());
        transform()->setLocalEulerAngles({90.0f, 0.0f, 0.0f});
    }
    originController = anOriginController;
    gameObject()->setLayer(GameLayers::Item);
    gameObject()->setName("ItemHammer");
    ItemRules::PlayLoop3D("Effects/Hammer", gameObject());
    pLifetime = aLifeTime;
}

void ItemHammer::Update() {
    const float deltaTime = engine::Time::deltaTime();
    pLifetime -= deltaTime;
    // At 60 frames a second this is 15 degrees a frame.
    pYAngle += deltaTime * kSpinDegreesPerSecond;
    if (pHammer) pHammer->transform()->setLocalEulerAngles({-90.0f, pYAngle, 0.0f});
    if (pLifetime < 0.0f) {
        Destroy(gameObject());
        setEnabled(false);
        return;
    }
    // Read after the turn above, so the test uses this frame's swing; without the dummy the
    // hammer's own position serves.
    const Vector3 hitPoint = (pHitDummy ? pHitDummy->transform() : transform())->position();
    for (KartController* kart : ItemRules::KartsOtherThan(originController)) {
        if (Vector3::Distance(kart->transform()->position(), hitPoint) >= pHitRadius) continue;
        ItemRules::CountOpponentHit(originController, *kart);
        // Asked before the blow lands, so the statistic goes by the kart's state beforehand.
        if (ItemRules::IsVulnerable(*kart)) ItemStatistics::RecordHit("Hammer");
        kart->hitItemHammer();
        return;
    }
    for (const auto& block : TrackData::blockList) {
        if (!block || Vector3::Distance(block->transform()->position(), hitPoint) >= pHitRadius) continue;
        // Only the health changes here; the block leaves the list in its own FixedUpdate, not
        // during this loop.
        block->pHealth -= ItemBlock::kItemDamage;
        return;
    }
}

} // namespace game
