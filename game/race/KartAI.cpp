// The computer driver: path following on shifting lanes, the catch-up rule, free items and item use.
#include "game/race/KartAI.h"

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/scene/Time.h"
#include "game/core/GameData.h"
#include "game/race/KartScript.h"
#include "game/race/TrackData.h"

namespace game {

using engine::Vector3;
namespace Mathf = engine::Mathf;

namespace {
// Steering input of a computer driver runs from -3 to 3.
constexpr float kSteeringScale = 3.0f;
constexpr float kSteeringGain = -0.1f;
// The close band around the reference player, in world units (behind is negative).
constexpr float kCloseBehind = -10.0f;
constexpr float kCloseAhead = 5.0f;
constexpr float kFarSpeed = 3.0f;
constexpr float kCloseSpeed = 1.5f;
constexpr float kCloseBonus = 10.0f;
constexpr float kFarFactor = 0.4f;
constexpr float kFarMostBehind = -25.0f;
constexpr float kFarMostAhead = 10.0f;
// Every driver loses at least this much top speed, more the further back it is placed.
constexpr float kLeastPlaceCut = 4.0f;
constexpr float kPlaceCutPerPlace = 2.0f;
// Once the first crate is collected, a free item this often, in seconds.
constexpr float kFreeItemSeconds = 1.5f;
// Seconds between two uses: the base plus up to as much again; balloons go faster.
constexpr float kItemPause = 4.0f;
constexpr float kBalloonPause = 0.5f;
constexpr float kRocketRange = 35.0f;
constexpr float kRocketAimAngle = 4.0f;
constexpr float kRocketLead = 2.0f;
constexpr float kRocketTurnGain = -0.6f;
constexpr float kRocketMostTurn = 2.0f;
constexpr float kAheadTolerance = 0.00001f;
} // namespace

void KartAI::UpdateSpecific() {
    if (!TrackData::trackPath) return;
    const float steering = FollowPath();
    CalculateSpeed();
    inputHorAxis = kSteeringScale * Mathf::Clamp(kSteeringGain * steering, -1.0f, 1.0f);
    inputVerAxis = pAISpeed;

    const float deltaTime = engine::Time::deltaTime();
    if (pGotFirstPickupCrate) {
        pItemPickupCheatTime += deltaTime;
        if (pItemPickupCheatTime > kFreeItemSeconds) {
            pItemPickupCheatTime = 0.0f;
            hitPickupItem();
        }
    }
    if (pItemUseDelay > 0.0f)
        pItemUseDelay -= deltaTime;
    else
        UseItems();
}

void KartAI::UseItems() {
    if (controllerState != ControllerState::RACING || items.empty()) return;
    pItemUseDelay = kItemPause + engine::Random::Range(0.0f, kItemPause);
    const std::string& item = items[0];
    if (item == "Rocket") {
        if (!AimRockets()) return;
    } else if (item == "Balloon") {
        pItemUseDelay = kBalloonPause + engine::Random::Range(0.0f, kBalloonPause);
        equipItemBalloon();
    } else if (item == "Homing") {
        // The leader has nobody to chase: the item goes unused.
        if (racePosition > 1) equipItemHoming();
    } else {
        EquipItem(item);
    }
    UseUpFirstItem();
}

bool KartAI::AimRockets() {
    const Vector3 at = transform()->position();
    const Vector3 forward = transform()->forward();
    const float progress = trackProgression + static_cast<float>(laps);
    for (const auto& kart : TrackData::kartList) {
        const KartController* other = kart ? kart->controller.get() : nullptr;
        if (!other || other->controllerName == controllerName || other->pGotHit || other->pTankEquiped)
            continue;
        if (other->trackProgression + static_cast<float>(other->laps) <= progress + kAheadTolerance) continue;
        const Vector3 position = other->transform()->position();
        if (Vector3::Distance(position, at) >= kRocketRange) continue;
        const Vector3 aim = position + other->transform()->forward() * kRocketLead;
        if (Vector3::Angle(forward, aim - at) < kRocketAimAngle) {
            equipItemRocket();
            continue;
        }
        const float side = Vector3::Cross(aim - at, forward).y;
        inputHorAxis = Mathf::Clamp(kRocketTurnGain * side, -kRocketMostTurn, kRocketMostTurn);
        return false;
    }
    return true;
}

void KartAI::CalculateSpeed() {
    if (controllerState != ControllerState::RACING || pHammerEquiped || pTankEquiped) {
        pAISpeed = 1.0f;
        return;
    }
    const auto& players = GameData::playerData;
    const PlayerData& reference =
        !GameData::splitScreen                                                              ? players[0]
        : players[1].playerControllerRacePosition < players[2].playerControllerRacePosition ? players[1]
                                                                                            : players[2];
    const float length = TrackData::trackLength;
    const float ahead = length * (trackProgression + static_cast<float>(laps)) -
                        length * (reference.playerControllerTrackProgression +
                                  static_cast<float>(reference.playerControllerLaps));
    const float placeCut = Mathf::Max(kLeastPlaceCut, kPlaceCutPerPlace * static_cast<float>(racePosition));
    if (ahead <= kCloseBehind || ahead > kCloseAhead) {
        pAISpeed = kFarSpeed;
        pRubberbandHandicap = -Mathf::Clamp(kFarFactor * ahead, kFarMostBehind, kFarMostAhead) - placeCut;
    } else {
        pAISpeed = kCloseSpeed;
        pRubberbandHandicap = kCloseBonus - placeCut;
    }
}

} // namespace game
