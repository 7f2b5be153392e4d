// The controller of a computer-driven kart: it follows the track's waypoints on a lane that shifts now and
// then, steers towards it and sets its drive input and top-speed bonus by a catch-up rule that keeps it
// near the leading human player. A computer driver never drifts or jumps.
#pragma once

#include "game/race/KartController.h"

namespace game {

class KartAI : public KartController {
public:
    void UpdateSpecific() override;
    // The catch-up rule: pAISpeed and pRubberbandHandicap from the distance to the reference player.
    void CalculateSpeed();
};

} // namespace game
