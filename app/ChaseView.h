// A plain chase camera behind player one's kart, for races shown in a window until the race cameras come.
#pragma once

#include "engine/scene/Component.h"

namespace app {

class ChaseView : public engine::Component {
public:
    float distance = 7.0f; // behind the kart, world units
    float height = 3.0f;   // above it
    // Fraction of the way to the wanted pose covered each frame.
    float follow = 0.15f;

    void Awake() override;
    void LateUpdate() override;

private:
    bool pPlaced = false;
};

} // namespace app
