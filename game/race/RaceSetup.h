// One race as the player chose it: the mode, the track, who drives, the laps, the seed and the edition. The
// command line, the menus and the tests start races through it: Apply fills the stores the race reads
// (Data.track, Data.kartPlayerOne, GameData.splitScreen, GameData.raceMode...).
#pragma once

#include "game/core/GameData.h"
#include "game/race/KartTuning.h"

#include <cstdint>
#include <optional>
#include <string>

namespace game {

struct RaceSetup {
    // A race against the computer drivers, or the player alone against the track record.
    RaceMode mode = RaceMode::Race;
    std::string track = "CityTrack1";
    std::string playerOne = "Rhino";                    // character key
    std::optional<std::string> playerTwo;               // a split-screen race
    std::optional<int> laps;                            // the game's own count when left out
    std::optional<std::uint32_t> seed;                  // repeatable races
    bool autopilot = false;                             // the computer drives player one
    GameData::Clients client = GameData::Clients::None; // the edition, applied at start-up
    bool mobile = false;
    // The numbers the karts race by; the game's own by default.
    KartTuning tuning;

    // The race the stores hold now (the last one applied, or the game's defaults): the menus start from it.
    static RaceSetup Current();

    // The race's choices into the stores: the scene to load, the mode, the track, the karts, split screen,
    // laps, who drives player one and the karts' tuning. A time trial is raced alone: no player two.
    void Apply() const;
    // Seeds the random numbers, when the set-up has a seed; a run seeds once, before its first frame.
    void Seed() const;
};

} // namespace game
