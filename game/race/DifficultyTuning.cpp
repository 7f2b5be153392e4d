// The computer drivers' numbers of easy and hard.
#include "game/race/DifficultyTuning.h"

namespace game {

namespace {

// Fewer turns of the wheel, a softer catch-up that lets a leading player go, and items seldom and badly
// aimed.
ComputerTuning EasyComputers() {
    ComputerTuning easy;
    easy.steeringScale = 2.4f;
    easy.closeBonus = 2.0f;
    easy.farMostBehind = -10.0f;
    easy.farMostAhead = 18.0f;
    easy.leastPlaceCut = 6.0f;
    easy.freeItemSeconds = 4.0f;
    easy.itemPause = 7.0f;
    easy.rocketRange = 25.0f;
    easy.rocketAimAngle = 2.5f;
    return easy;
}

// A catch-up that reaches further and holds the pack on the player's heels, and items often and aimed
// wider.
ComputerTuning HardComputers() {
    ComputerTuning hard;
    hard.steeringScale = 3.3f;
    hard.closeBonus = 14.0f;
    hard.farMostBehind = -30.0f;
    hard.farMostAhead = 6.0f;
    hard.leastPlaceCut = 2.0f;
    hard.placeCutPerPlace = 1.5f;
    hard.freeItemSeconds = 1.0f;
    hard.itemPause = 2.5f;
    hard.rocketRange = 45.0f;
    hard.rocketAimAngle = 6.0f;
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
