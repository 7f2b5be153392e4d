// A race set-up written into, and read back from, the race's stores.
#include "game/race/RaceSetup.h"

#include "engine/math/Random.h"
#include "game/core/Data.h"
#include "game/race/KartPlayer.h"
#include "game/race/TrackManager.h"

namespace game {

// Moves one race's choices between a RaceSetup value and the static stores. Current and Apply are
// not exact mirrors: Current also reads the client and the mobile flag, which Apply leaves
// untouched, and it never fills in a seed. Seed is a separate call, so applying a set-up does not
// restart the random numbers.
RaceSetup RaceSetup::Current() {
    RaceSetup setup;
    setup.mode = GameData::raceMode;
    setup.track = Data::track;
    setup.playerOne = Data::kartPlayerOne;
    if (GameData::splitScreen) setup.playerTwo = Data::kartPlayerTwo;
    setup.laps = GameData::raceLaps;
    setup.autopilot = KartPlayer::autopilot;
    setup.client = GameData::client;
    setup.mobile = GameData::isMobile;
    setup.tuning = TrackManager::kartTuning;
    return setup;
}

void RaceSetup::Apply() const {
    // A time trial with a second player still ends with split screen off, and the stored second
    // kart keeps its earlier value.
    const bool twoPlayers = playerTwo.has_value() && mode != RaceMode::TimeTrial;
    Data::scene = "Level";
    GameData::raceMode = mode;
    Data::track = track;
    Data::kartPlayerOne = playerOne;
    GameData::splitScreen = twoPlayers;
    if (twoPlayers) Data::kartPlayerTwo = *playerTwo;
    if (laps) GameData::raceLaps = *laps;
    KartPlayer::autopilot = autopilot;
    TrackManager::kartTuning = tuning;
}

void RaceSetup::Seed() const {
    if (seed) engine::Random::InitState(*seed);
}

} // namespace game
