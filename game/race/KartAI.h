// The controller of a computer-driven kart: it follows the track's waypoints on a lane that shifts now and
// then, steers towards it and sets its drive input and top-speed bonus by a catch-up rule that keeps it
// near the leading human player. Once it has collected a crate it gets a free item every 1.5 seconds, and it
// uses its items by simple rules, aiming rockets at karts just ahead. A computer driver never drifts or
// jumps.
#pragma once

#include "game/race/KartController.h"

namespace game {

class KartAI : public KartController {
public:
    KartAI() { isAIController = true; }
    void UpdateSpecific() override;
    // The catch-up rule: pAISpeed and pRubberbandHandicap from the distance to the reference player.
    void CalculateSpeed();
    // The item rules: rockets at karts just ahead, balloons in quick succession, the rest at once.
    void UseItems();

private:
    // Fires at every kart ahead in range within 4 degrees of the nose; false when it turned towards one
    // further off instead, keeping the rocket.
    bool AimRockets();
};

} // namespace game
