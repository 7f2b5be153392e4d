// Destroys its object a set time after it starts (effects that clean themselves up).
#pragma once

#include "engine/scene/Component.h"

namespace game {

class AutoDestruct : public engine::Component {
public:
    // Seconds of game time; 0 means 2.
    float time = 0.0f;

    void Start() override;
};

} // namespace game
