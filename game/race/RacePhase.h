// The phases of a race, which every race part consults; the race controller (LevelScript) holds the
// current one. A header of its own, so that the karts and items read the phase without the controller.
#pragma once

#include <cstdint>

namespace game {

struct RacePhase {
    enum gameState : std::int32_t { INTRO = 0, COUNTDOWN = 1, RACE = 2, FINISHED = 3 };
};

} // namespace game
