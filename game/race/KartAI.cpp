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
// This is measured in laps: a kart level with this one, or ahead by no more than rounding noise,
// is not a rocket target.
constexpr float kAheadTolerance = 0.00001f;
} // namespace

void KartAI::UpdateSpecific() {
    if (!TrackData::trackPath) return;
    // Cleared each frame so that a use flag set by UseItems lasts for one frame only.
    driverInput = {};
    const float steering = FollowPath();
    CalculateSpeed();
    // The steering is set before UseItems runs, because AimRockets may replace it for this frame.
    inputHorAxis =
        tuning.computer.steeringScale * Mathf::Clamp(tuning.computer.steeringGain * steering, -1.0f, 1.0f);
    inputVerAxis = pAISpeed;

    const float deltaTime = engine::Time::deltaTime();
    if (pGotFirstPickupCrate) {
        pItemPickupCheatTime += deltaTime;
        if (pItemPickupCheatTime > tuning.computer.freeItemSeconds) {
            pItemPickupCheatTime = 0.0f;
            hitPickupItem();
        }
    }
    if (pItemUseDelay > 0.0f)
        pItemUseDelay -= deltaTime;
    else
        UseItems();
    // This comes after the driver's own decisions, so the recorded steering and throttle win over
    // both the path following and a rocket aim.
    if (replayInput) {
        inputHorAxis = replayInput->steer;
        inputVerAxis = replayInput->throttle;
    }
    driverInput.steer = inputHorAxis;
    driverInput.throttle = inputVerAxis;
}

void KartAI::UseItems() {
    if (controllerState != ControllerState::RACING || items.empty()) return;
    // The delay is set before the item is tried, so an attempt that only turns the kart also
    // waits. An itemPause of 2 gives 2 to 4 seconds.
    pItemUseDelay = tuning.computer.itemPause + engine::Random::Range(0.0f, tuning.computer.itemPause);
    const std::string& item = items[0];
    if (item == "Rocket") {
        if (!AimRockets()) return;
    } else if (item == "Balloon") {
        pItemUseDelay =
            tuning.computer.balloonPause + engine::Random::Range(0.0f, tuning.computer.balloonPause);
        equipItemBalloon();
    } else if (item == "Homing") {
        // The leader has nobody to chase: the item goes unused.
        if (racePosition > 1) equipItemHoming();
    } else {
        EquipItem(item);
    }
    // The reference item points into items, so nothing may read it after this call.
    UseUpFirstItem();
    driverInput.use = true;
}

bool KartAI::AimRockets() {
    const Vector3 at = transform()->position();
    const Vector3 forward = transform()->forward();
    // Laps and progression add up to one comparable number: lap 2 at 0.9 gives 2.9, which is
    // behind lap 3 at 0.1 with 3.1.
    const float progress = trackProgression + static_cast<float>(laps);
    for (const auto& kart : TrackData::kartList) {
        const KartController* other = kart ? kart->controller.get() : nullptr;
        // Karts are told apart by display name, which also skips this kart itself; karts sharing a
        // name never aim at each other.
        if (!other || other->controllerName == controllerName || other->pGotHit || other->pTankEquiped)
            continue;
        if (other->trackProgression + static_cast<float>(other->laps) <= progress + kAheadTolerance) continue;
        const Vector3 position = other->transform()->position();
        if (Vector3::Distance(position, at) >= tuning.computer.rocketRange) continue;
        const Vector3 aim = position + other->transform()->forward() * tuning.computer.rocketLead;
        if (Vector3::Angle(forward, aim - at) < tuning.computer.rocketAimAngle) {
            equipItemRocket();
            continue;
        }
        const float side = Vector3::Cross(aim - at, forward).y;
        inputHorAxis = Mathf::Clamp(tuning.computer.rocketTurnGain * side, -tuning.computer.rocketMostTurn,
                                    tuning.computer.rocketMostTurn);
        return false;
    }
    return true;
}

void KartAI::CalculateSpeed() {
    if (controllerState != ControllerState::RACING || pHammerEquiped || pTankEquiped) {
        // Returning here leaves pRubberbandHandicap at its last value.
        pAISpeed = 1.0f;
        return;
    }
    const auto& players = GameData::playerData;
    const PlayerData& reference =
        !GameData::splitScreen                                                              ? players[0]
        : players[1].playerControllerRacePosition < players[2].playerControllerRacePosition ? players[1]
                                                                                            : players[2];
    const float length = TrackData::trackLength;
    // The lead is in track units, negative when behind. On a track of length 1000, progression
    // 0.30 against the player's 0.25 in the same lap gives 50.
    const float ahead = length * (trackProgression + static_cast<float>(laps)) -
                        length * (reference.playerControllerTrackProgression +
                                  static_cast<float>(reference.playerControllerLaps));
    // The cut grows with the place number but never falls below leastPlaceCut, which also covers
    // an unranked kart at -1. With 0.5 per place and a least cut of 1, place 1 gives 1 and place 4
    // gives 2.
    const float placeCut = Mathf::Max(tuning.computer.leastPlaceCut,
                                      tuning.computer.placeCutPerPlace * static_cast<float>(racePosition));
    if (ahead <= tuning.computer.closeBehind || ahead > tuning.computer.closeAhead) {
        pAISpeed = tuning.computer.farSpeed;
        // The clamp limits the distance's share before the place cut comes off. With farFactor
        // 0.1, limits of -5 and 5 and a cut of 2, a kart 100 ahead gets -5 - 2 = -7 and one 100
        // behind gets 5 - 2 = 3.
        pRubberbandHandicap = -Mathf::Clamp(tuning.computer.farFactor * ahead, tuning.computer.farMostBehind,
                                            tuning.computer.farMostAhead) -
                              placeCut;
    } else {
        pAISpeed = tuning.computer.closeSpeed;
        pRubberbandHandicap = tuning.computer.closeBonus - placeCut;
    }
}

} // namespace game
