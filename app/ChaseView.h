// A plain chase camera behind a player's kart, for races shown in a window until the race cameras come.
// On a split screen each player has one, on their half of the window.
#pragma once

#include "engine/scene/Component.h"

namespace app {

class ChaseView : public engine::Component {
public:
    float distance = 7.0f; // behind the kart, world units
    float height = 3.0f;   // above it
    // Fraction of the way to the wanted pose covered each frame.
    float follow = 0.15f;
    // The player followed: 0 or 1 is player one, 2 player two of a split screen.
    int playerID = 1;

    void Awake() override;
    void LateUpdate() override;

private:
    bool pPlaced = false;
};

} // namespace app
