// The vent's fan and its pull.
#include "game/items/ItemVent.h"

#include "game/core/Loader.h"
#include "game/items/ItemManager.h"
#include "game/items/ItemRules.h"
#include "game/items/ItemTornado.h"

namespace game {

// Puts a fan at each marked point of the track and lets it strike karts at every physics step.
// CreateTrackVents loads the prefab, adds the component and hands Initialize the marker's
// position; from then on FixedUpdate borrows the tornado's turn and strike.
void ItemVent::Initialize(engine::Vector3 aSpawnPosition) {
    pRoot = gameObject();
    if (engine::Transform* visual = transform()->Find("Vent")) pVent = visual->gameObject();
    transform()->setPosition(aSpawnPosition);
    ItemManager::itemTornadoCount += 1;
    gameObject()->setName("Vent" + std::to_string(ItemManager::itemTornadoCount));
}

void ItemVent::CreateTrackVents() {
    // The list is complete before the first vent is made, so the loop never meets its own vents.
    for (engine::GameObject* marker : ItemRules::ActiveSceneObjects()) {
        if (marker->name().find("Vent_") == std::string::npos) continue;
        engine::GameObject* vent = Loader::LoadInstance("Shared", "Effects/Vent_Prefab");
        // Every marker uses the same prefab, so one failed load ends the whole placement.
        if (!vent) return;
        vent->AddComponent<ItemVent>()->Initialize(marker->transform()->position());
    }
}

void ItemVent::FixedUpdate() {
    if (pVent) pVent->transform()->TurnLocal(ItemTornado::kSpinPerStep);
    ItemTornado::StrikeKartsNear(transform()->position(), "", "Vent");
}

} // namespace game
