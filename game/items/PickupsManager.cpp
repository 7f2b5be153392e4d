// Pickup placement and the race's stars.
#include "game/items/PickupsManager.h"

#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameData.h"
#include "game/core/GameLayers.h"
#include "game/core/Loader.h"
#include "game/items/ItemRules.h"
#include "game/items/PickupItem.h"
#include "game/items/PickupStar.h"

namespace game {

namespace {
// Places crates and stars at the scene's markers and keeps the race's star tally. Initialize
// resets the tally and then creates the pickups; PickupStar raises it during the race.
// CalculateTotalStars adds it to GameData::stars, so a multiplication must come before that to
// have an effect on the total.
constexpr float kRoadSearch = 20.0f;

template <typename Pickup>
engine::GameObject* CreatePickup(const char* aTemplate, engine::Vector3 aPosition, const std::string& aName) {
    engine::RaycastHit hit;
    // The road is looked for first, so a marker without road within 20 units below it creates
    // nothing.
    if (!engine::Physics::Raycast(aPosition, engine::Vector3::down(), hit, kRoadSearch,
                                  1u << GameLayers::Road))
        return nullptr;
    engine::GameObject* pickup = Loader::LoadInstance("Shared", aTemplate);
    if (!pickup) return nullptr;
    // Must precede Initialize, which stores the visual's world position as its rest position.
    pickup->transform()->setPosition(hit.point);
    pickup->setName(aName);
    pickup->AddComponent<Pickup>()->Initialize(hit);
    return pickup;
}
} // namespace

void PickupsManager::Initialize() {
    starsCollected = 0;
    // Reset ahead of the time-trial return, so that race does not keep the previous race's pickups
    // either.
    PickupItem::mainItem = nullptr;
    PickupStar::mainStar = nullptr;
    // A time trial is raced on a clear track: no crates, no stars.
    if (GameData::raceMode == RaceMode::TimeTrial) return;
    for (engine::GameObject* marker : ItemRules::ActiveSceneObjects()) {
        const std::string name = marker->name();
        const engine::Vector3 at = marker->transform()->position();
        // A pickup takes its marker's name and would match here itself, but the list of markers
        // was finished before the loop began.
        if (name.find("PickupItem") != std::string::npos) createPickupItem(at, name);
        if (name.find("PickupStar") != std::string::npos) createPickupStar(at, name);
    }
}

engine::GameObject* PickupsManager::createPickupItem(engine::Vector3 aPosition, const std::string& aName) {
    return CreatePickup<PickupItem>("Pickups/PickupItem_Prefab", aPosition, aName);
}

engine::GameObject* PickupsManager::createPickupStar(engine::Vector3 aPosition, const std::string& aName) {
    return CreatePickup<PickupStar>("Pickups/PickupStar_Prefab", aPosition, aName);
}

void PickupsManager::CalculateTotalStars() {
    // A replay's stars were counted when the race was driven.
    if (GameData::watchingReplay) return;
    // The tally is not cleared here, so this belongs once at the end of a race; a second call
    // would add the same stars again.
    GameData::stars += starsCollected;
}

void PickupsManager::MultiplyStarsCollected(int anAmount) {
    // Scales what has been collected so far: 3 stars times 2 become 6, and a star taken later
    // still adds 1.
    starsCollected *= anAmount;
}

} // namespace game
