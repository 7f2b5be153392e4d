// A race set-up written into the race's stores.
#include "game/startup/RaceSetup.h"

#include "engine/math/Random.h"
#include "game/core/Data.h"
#include "game/race/KartPlayer.h"
#include "game/race/TrackManager.h"

namespace game {

// Writes a race's set-up into global stores read elsewhere, leaving the old kartPlayerTwo or lap
// count when the set-up has none, while Seed touches the random generator only when a seed is
// given.
void RaceSetup::Apply() const {
    // This value sends LoaderScript down its race path.
    Data::scene = "Level";
    Data::track = track;
    Data::kartPlayerOne = playerOne;
    GameData::splitScreen = playerTwo.has_value();
    if (playerTwo) Data::kartPlayerTwo = *playerTwo;
    if (laps) GameData::raceLaps = *laps;
    KartPlayer::autopilot = autopilot;
    TrackManager::kartTuning = tuning;
    TrackManager::kartDifficulty = difficulty;
}

void RaceSetup::Seed() const {
    if (seed) engine::Random::InitState(*seed);
}

} // namespace game
