// Item templates to live items.
#include "game/items/ItemManager.h"

#include "engine/scene/GameObject.h"
#include "game/core/Debug.h"
#include "game/core/Loader.h"
#include "game/items/ItemBalloon.h"
#include "game/items/ItemBlock.h"
#include "game/items/ItemHammer.h"
#include "game/items/ItemHoming.h"
#include "game/items/ItemRocket.h"
#include "game/items/ItemStatistics.h"
#include "game/items/ItemTornado.h"

namespace game {

namespace {
// Turns an item template into a live item in two stages: Spawn loads the object and adds the
// item's component, then the spawn method calls that component's Initialize with the place, the
// user and whatever else the item needs. Until Initialize has run, the item has only its default
// values. A missing template is logged in Spawn and passed on as null, so callers must be ready
// for a null result.
template <typename Item>
Item* Spawn(const std::string& aTemplate) {
    engine::GameObject* object = Loader::LoadInstance("Shared", aTemplate);
    if (!object) {
        Debug::LogProblem("[ItemManager] no item template " + aTemplate + "; the item is not used");
        return nullptr;
    }
    return object->AddComponent<Item>();
}
} // namespace

// Run this before new items are made: with old ones still about, restarted counters would give out
// the same names again, such as a second ItemBlock1. The hit statistics start over with them.
void ItemManager::Initialize() {
    itemRocketCount = 0;
    itemBalloonCount = 0;
    itemBlockCount = 0;
    itemTornadoCount = 0;
    ItemStatistics::Reset();
}

engine::GameObject* ItemManager::spawnItemRocket(engine::Vector3 aSpawnPosition, engine::Vector3 aDirection,
                                                 const std::string& anOriginController) {
    auto* rocket = Spawn<ItemRocket>("Items/ItemRocket_Prefab");
    // Spawn has already logged the reason, so the null is just handed on.
    if (!rocket) return nullptr;
    rocket->Initialize(aSpawnPosition, aDirection, anOriginController);
    return rocket->gameObject();
}

engine::GameObject* ItemManager::spawnItemHoming(engine::Vector3 aSpawnPosition, engine::Vector3 aDirection,
                                                 const std::string& anOriginController) {
    auto* homing = Spawn<ItemHoming>("Items/ItemHoming_Prefab");
    if (!homing) return nullptr;
    // Starts one unit above the given point; the balloon adds the same lift in its own Initialize,
    // so its position is passed on unchanged. Homing rockets share the rockets' counter, so the
    // first one after a single rocket is ItemHoming2.
    homing->Initialize(aSpawnPosition + engine::Vector3::up(), aDirection, anOriginController);
    return homing->gameObject();
}

engine::GameObject* ItemManager::spawnItemBalloon(engine::Vector3 aSpawnPosition, engine::Vector3 aDirection,
                                                  const std::string& anOriginController) {
    auto* balloon = Spawn<ItemBalloon>("Items/ItemBalloon_Prefab");
    if (!balloon) return nullptr;
    balloon->Initialize(aSpawnPosition, aDirection, anOriginController);
    return balloon->gameObject();
}

engine::GameObject* ItemManager::spawnItemHammer(engine::GameObject* aParent, float aLifeTime,
                                                 const std::string& anOriginController) {
    auto* hammer = Spawn<ItemHammer>("Items/ItemHammer_Prefab");
    if (!hammer) return nullptr;
    // With a null parent the hammer is still made, but stays unattached where its template was
    // loaded.
    hammer->Initialize(aParent, aLifeTime, anOriginController);
    return hammer->gameObject();
}

engine::GameObject* ItemManager::spawnItemBlock(engine::Vector3 aSpawnPosition,
                                                const std::string& anOriginController) {
    auto* block = Spawn<ItemBlock>("Items/ItemBlock_Prefab");
    if (!block) return nullptr;
    // This also enters the block in TrackData.blockList, where hammers look for it.
    block->Initialize(aSpawnPosition, anOriginController);
    return block->gameObject();
}

engine::GameObject* ItemManager::spawnItemTornado(engine::Vector3 aSpawnPosition,
                                                  const std::string& anOriginController) {
    auto* tornado = Spawn<ItemTornado>("Items/ItemTornado_Prefab");
    if (!tornado) return nullptr;
    tornado->Initialize(aSpawnPosition, anOriginController);
    return tornado->gameObject();
}

} // namespace game
