// The computer drivers' numbers of easy and hard.
#include "game/race/DifficultyTuning.h"

namespace game {

namespace {

// Fewer turns of the wheel, a catch-up that never lifts a driver above the game's own top speed and holds
// leaders back harder, and items seldom and badly aimed.
ComputerTuning EasyComputers() {
    ComputerTuning easy;
    easy.steeringScale = 2.4f;
    easy.closeBonus = 0.0f;
    easy.farMostBehind = -6.0f;
    easy.farMostAhead = 20.0f;
    easy.leastPlaceCut = 6.0f;
    easy.freeItemSeconds = 5.0f;
    easy.itemPause = 8.0f;
    easy.rocketRange = 25.0f;
    easy.rocketAimAngle = 2.5f;
    return easy;
}

// A catch-up that reaches further and holds the pack on the player's heels, and items often and aimed
// wider.
ComputerTuning HardComputers() {
    ComputerTuning hard;
    hard.steeringScale = 3.3f;
    hard.closeBonus = 13.0f;
    hard.farMostBehind = -28.0f;
    hard.farMostAhead = 8.0f;
    hard.leastPlaceCut = 3.0f;
    hard.freeItemSeconds = 1.2f;
    hard.itemPause = 3.0f;
    hard.rocketRange = 40.0f;
    hard.rocketAimAngle = 5.0f;
    return hard;
}

} // namespace

ComputerTuning DifficultyTuning::ComputersOf(Difficulty aLevel) {
    switch (aLevel) {
    case Difficulty::Easy:
        return EasyComputers();
    case Difficulty::Hard:
        return HardComputers();
    case Difficulty::Normal:
        break;
    }
    return {};
}

KartTuning DifficultyTuning::Of(Difficulty aLevel) {
    KartTuning tuning;
    tuning.computer = ComputersOf(aLevel);
    return tuning;
}

} // namespace game
