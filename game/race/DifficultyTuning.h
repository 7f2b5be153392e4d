// The karts' numbers of each level. Normal races by the game's own numbers; easy and hard move only the
// computer drivers' catch-up bands, item use and steering, within bounds a race still works in, so a child
// can win on easy and a good player is pressed on hard.
#pragma once

#include "game/core/Difficulty.h"
#include "game/race/KartTuning.h"

namespace game {

class DifficultyTuning {
public:
    DifficultyTuning() = delete;

    // The game's own numbers with the computer drivers' part of the level.
    static KartTuning Of(Difficulty aLevel);
    static ComputerTuning ComputersOf(Difficulty aLevel);
};

} // namespace game
