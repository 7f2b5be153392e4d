// The kart's items: collecting a crate, the inventory of at most three stacks, and what each item does
// the moment it is used.
#include "engine/audio/AudioSource.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "game/core/ConfigTree.h"
#include "game/core/Data.h"
#include "game/core/Debug.h"
#include "game/core/DicEntry.h"
#include "game/core/Loader.h"
#include "game/core/Scripts.h"
#include "game/items/ItemManager.h"
#include "game/items/ItemStatistics.h"
#include "game/progression/MedalsManager.h"
#include "game/race/KartController.h"
#include "game/race/KartScript.h"
#include "game/race/presentation/KartPresentation.h"

#include <map>

namespace game {

using engine::Vector3;

namespace {
// Limit on stacks, not on uses: items and itemsCount run in parallel, and a stack of five balloons
// takes one of the three places.
constexpr std::size_t kMostStacks = 3;
constexpr int kBalloonsAStack = 5;
// Items start this far ahead of the kart (or are dropped this far behind it).
constexpr float kItemOffset = 3.0f;

// Shared -> aTable -> race position -> "Items"; empty when the table has no entry for the position.
std::vector<std::string> DrawList(const std::string& aTable, int aRacePosition) {
    // For a player in fourth place the path is PlayerPickupItem, "4", "Items"; a computer driver's
    // path starts with PickupItem.
    return ConfigTree::Shared().Strings({aTable, std::to_string(aRacePosition), "Items"});
}
} // namespace

// The cheer, the medal step and pGotFirstPickupCrate come before the inventory check, so a crate
// taken with three stacks still counts for them but adds no item. A human who has finished draws
// from the table without the prefix and earns no medal step.
void KartController::hitPickupItem() {
    std::string prefix;
    if (IsHumanDriver() && !isFinished) {
        if (Scripts::medalsManager) Scripts::medalsManager->UpdateMedal(MedalsManager::COLLECT100ITEMS, 1);
        prefix = "Player";
    }
    PlayVoice("Cheer");
    pGotFirstPickupCrate = true;
    if (items.size() >= kMostStacks) return;

    // A position the table does not cover draws nothing.
    const std::vector<std::string> names = DrawList(prefix + "PickupItem", racePosition);
    // Without this return the draw below would index an empty list.
    if (names.empty()) return;
    // The pick relies on Range leaving out its upper bound: four names give indices 0 to 3. A name
    // listed twice can be reached by two indices.
    const std::string& drawn =
        names[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(names.size())))];
    // Both lists grow at the front, so the newest stack is the next one used and the indices stay
    // paired. Rocket with count 1, then a Balloon crate, gives Balloon, Rocket with counts 5, 1. A
    // second Balloon crate makes its own stack instead of adding to the first.
    items.insert(items.begin(), drawn);
    itemsCount.insert(itemsCount.begin(), drawn == "Balloon" ? kBalloonsAStack : 1);
}

// Looks the name up in a table of member functions, built on the first call. An unknown name does
// nothing, and the inventory is not touched here: the caller follows with UseUpFirstItem.
void KartController::EquipItem(const std::string& anItem) {
    static const std::map<std::string, void (KartController::*)()> equips{
        {"Rocket", &KartController::equipItemRocket}, {"Balloon", &KartController::equipItemBalloon},
        {"Turbo", &KartController::equipItemTurbo},   {"Tank", &KartController::equipItemTank},
        {"Homing", &KartController::equipItemHoming}, {"Tornado", &KartController::equipItemTornado},
        {"Block", &KartController::equipItemBlock},   {"Hammer", &KartController::equipItemHammer}};
    if (auto equip = equips.find(anItem); equip != equips.end()) (this->*equip->second)();
}

// Takes one use off the front stack and drops the stack at zero. A balloon stack goes 5, 4, 3, 2,
// 1 and disappears with the fifth use.
void KartController::UseUpFirstItem() {
    if (items.empty() || itemsCount.empty()) return;
    itemsCount[0] -= 1;
    if (itemsCount[0] > 0) return;
    // Erase from both lists together, or every later count would belong to the wrong item.
    items.erase(items.begin());
    itemsCount.erase(itemsCount.begin());
}

// --- equip operations ------------------------------------------------------------------------------------
// The kart model's up axis is the kart's heading along the road.

void KartController::equipItemRocket() {
    // A kart that is being hit, or has no model to take a heading from, declines before anything
    // is recorded, played or spawned.
    if (pGotHit || !pKartScript || !pKartScript->kart) return;
    ItemStatistics::RecordUse("Rocket");
    if (KartPresentation* looks = Presentation()) looks->PlayUseAnimation();
    const Vector3 heading = pKartScript->kart->transform()->up();
    // The rocket starts and flies along the model's heading, so a drifting kart fires where its
    // model points.
    ItemManager::spawnItemRocket(transform()->position() + heading * kItemOffset, heading, controllerName);
    PlayVoice("Use");
    PlayItemSFX("Effects/RocketFire");
}

void KartController::equipItemHoming() {
    if (pGotHit || !pKartScript || !pKartScript->kart) return;
    ItemStatistics::RecordUse("Homing");
    if (KartPresentation* looks = Presentation()) looks->PlayUseAnimation();
    const Vector3 heading = pKartScript->kart->transform()->up();
    // The start point follows the model's heading, but the direction is the root's forward; the
    // two differ while a drift turns the model.
    ItemManager::spawnItemHoming(transform()->position() + heading * kItemOffset, transform()->forward(),
                                 controllerName);
    PlayVoice("Use");
}

void KartController::equipItemBalloon() {
    if (pGotHit || !pKartScript || !pKartScript->kart) return;
    ItemStatistics::RecordUse("Balloon");
    if (KartPresentation* looks = Presentation()) looks->PlayUseAnimation();
    const Vector3 heading = pKartScript->kart->transform()->up();
    ItemManager::spawnItemBalloon(transform()->position() + heading * kItemOffset, transform()->forward(),
                                  controllerName);
    PlayVoice("Use");
    PlayItemSFX("Effects/PaintDrop");
}

void KartController::equipItemBlock() {
    if (pGotHit || !pKartScript || !pKartScript->kart) return;
    ItemStatistics::RecordUse("Block");
    if (KartPresentation* looks = Presentation()) looks->PlayUseAnimation();
    const Vector3 heading = pKartScript->kart->transform()->up();
    // The minus sign puts the block behind the kart, and no direction is passed.
    ItemManager::spawnItemBlock(transform()->position() - heading * kItemOffset, controllerName);
    PlayVoice("Use");
    PlayItemSFX("Effects/BlockThrow");
}

void KartController::equipItemTornado() {
    if (pGotHit || !pKartScript || !pKartScript->kart) return;
    ItemStatistics::RecordUse("Tornado");
    if (KartPresentation* looks = Presentation()) looks->PlayUseAnimation();
    const Vector3 heading = pKartScript->kart->transform()->up();
    ItemManager::spawnItemTornado(transform()->position() - heading * kItemOffset, controllerName);
    PlayVoice("Use");
}

void KartController::equipItemHammer() {
    // One hammer at a time: a second use is refused while pHammerEquiped is set.
    if (pGotHit || pHammerEquiped || !pKartScript || !pKartScript->kart) return;
    ItemStatistics::RecordUse("Hammer");
    if (KartPresentation* looks = Presentation()) looks->PlayUseAnimation();
    pStateEquipHammerTime = tuning.controller.equipSeconds;
    // KartScript::ApplySpeed adds this to the top speed on each grounded driving step.
    pSpeedHandicap = pHammerSpeedHandicap;
    ItemManager::spawnItemHammer(pKartScript->kart.get(), tuning.controller.equipSeconds, controllerName);
    PlayVoice("Use");
    pHammerEquiped = true;
    pGotHit = false;
}

void KartController::equipItemTank() {
    if (pGotHit || !pKartScript) return;
    ItemStatistics::RecordUse("Tank");
    if (KartPresentation* looks = Presentation()) looks->PlayYeahAnimation();
    pKartScript->equipItemTank();
    // Must be set before the next physics step, because KartScript leaves the tank state once this
    // time is at or below zero. SpawnExhaustTankEffect also reads it as the lifetime of the
    // exhaust.
    pStateEquipTankTime = tuning.controller.equipSeconds;
    SpawnExhaustTankEffect();
    pGotHit = false;
    pTankEquiped = true;
    pSpeedHandicap = pTankSpeedHandicap;
    PlayVoice("Use");
    PlayItemSFX("Effects/TankTransform");
    if (tEngineLoop && tEngineIdle) {
        tEngineLoop->clip = engine::AudioClip::LoadResource("Audio/SFX/Effects/TankEngineLoop_SFX");
        tEngineIdle->clip = engine::AudioClip::LoadResource("Audio/SFX/Effects/TankEngineIdle_SFX");
        tEngineLoop->Play();
        tEngineIdle->Play();
    }
}

void KartController::equipItemTurbo() {
    if (pGotHit) return;
    ItemStatistics::RecordUse("Turbo");
    if (KartPresentation* looks = Presentation()) looks->PlayYeahAnimation();
    pGotHit = false;
    // Besides marking the boost, leaving RACING lifts the off-track speed cap in
    // KartScript::ApplySpeed, so a turbo works on slow ground too.
    controllerState = ControllerState::HITTURBOPAD;
    pStateTurboPadTime = tuning.controller.turboItemSeconds;
    pSpeedHandicap = tuning.controller.turboBoost;
    // The throttle is added to the speed on each grounded driving step, so this speeds the kart up
    // while the line above raises its limit. KartPlayer uses items after applying input, so that
    // frame's input does not overwrite it.
    inputVerAxis = tuning.controller.turboBoost;
    SpawnExhaustNitroEffect();
    PlayVoice("Use");
    if (IsHumanDriver()) PlayItemSFX("Effects/Nitro");
}

void KartController::SpawnExhaustTankEffect() {
    if (!pKartScript || !pKartScript->kart) return;
    engine::GameObject* exhaust = Loader::LoadInstance("Shared", "Effects/ExhaustTank_PS");
    if (!exhaust) return;
    // Parent first: the position and angles that follow are relative to the model.
    exhaust->transform()->SetParent(pKartScript->kart->transform(), false);
    exhaust->transform()->setLocalPosition(Vector3::zero());
    exhaust->transform()->setLocalEulerAngles({-90.0f, 180.0f, 0.0f});
    engine::Object::Destroy(exhaust, pStateEquipTankTime);
}

} // namespace game
