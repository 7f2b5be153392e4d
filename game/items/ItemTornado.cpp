// Tornado lifetime and its pull on karts.
#include "game/items/ItemTornado.h"

#include "engine/scene/Time.h"
#include "game/items/ItemManager.h"
#include "game/items/ItemRules.h"
#include "game/items/ItemStatistics.h"
#include "game/race/KartController.h"
#include "game/race/KartScript.h"
#include "game/race/TrackData.h"

namespace game {

using engine::Vector3;

// Turns the tornado's visual, runs down its lifetime and strikes the karts in reach at each
// physics step until then. StrikeKartsNear is static and works only from its arguments and the
// track's lists, so the vent shares it, as it shares this rotation.
const engine::Quaternion ItemTornado::kSpinPerStep =
    engine::Quaternion::Euler(0.0f, 0.0f, kSpinDegreesPerStep);

void ItemTornado::Initialize(Vector3 aSpawnPosition, const std::string& anOriginController) {
    pRoot = gameObject();
    if (engine::Transform* visual = transform()->Find("ItemTornado")) pTornado = visual->gameObject();
    transform()->setPosition(aSpawnPosition);
    // The vents raise the same counter, so the numbers can have gaps: ItemTornado1, then a vent,
    // then ItemTornado3.
    ItemManager::itemTornadoCount += 1;
    originController = anOriginController;
    gameObject()->setName("ItemTornado" + std::to_string(ItemManager::itemTornadoCount));
}

void ItemTornado::FixedUpdate() {
    pLifetime -= engine::Time::fixedDeltaTime();
    if (pTornado) pTornado->transform()->TurnLocal(kSpinPerStep);
    // Tested before the strike, so the step in which the time runs out hits nobody.
    if (pLifetime < 0.0f) {
        Destroy(gameObject());
        setEnabled(false);
        return;
    }
    StrikeKartsNear(transform()->position(), originController, "Tornado");
}

void ItemTornado::StrikeKartsNear(Vector3 aPoint, const std::string& anOwner,
                                  const std::string& aStatisticsItem) {
    for (const auto& kart : TrackData::kartList) {
        KartController* controller = kart ? kart->controller.get() : nullptr;
        if (!controller || Vector3::Distance(controller->transform()->position(), aPoint) >= kReach) continue;
        // Read before the hit, which may change the kart's state. A kart that stays in reach is
        // struck again at every step, but is recorded only while it is vulnerable.
        if (controller->controllerName != anOwner && ItemRules::IsVulnerable(*controller))
            ItemStatistics::RecordHit(aStatisticsItem);
        controller->hitItemTornado();
    }
    // Ghosts are kept in a list of their own and are struck without being recorded.
    for (const auto& ghost : TrackData::ghostList) {
        KartController* controller = ghost ? ghost->controller.get() : nullptr;
        if (controller && Vector3::Distance(controller->transform()->position(), aPoint) < kReach)
            controller->hitItemTornado();
    }
}

} // namespace game
