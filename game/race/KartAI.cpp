// The computer driver: path following on shifting lanes and the catch-up rule.
#include "game/race/KartAI.h"

#include "engine/math/Mathf.h"
#include "game/core/GameData.h"
#include "game/race/TrackData.h"

namespace game {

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
} // namespace

void KartAI::UpdateSpecific() {
    if (!TrackData::trackPath) return;
    const float steering = FollowPath();
    CalculateSpeed();
    inputHorAxis = kSteeringScale * Mathf::Clamp(kSteeringGain * steering, -1.0f, 1.0f);
    inputVerAxis = pAISpeed;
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
