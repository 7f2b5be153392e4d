// Switches its own object off a while after it is switched on (notes that go away by themselves).
#pragma once

#include "engine/scene/Component.h"

namespace game {

class AutoHide : public engine::Component {
public:
    // Seconds of game time; 0 means 2.
    float time = 0.0f;

    void OnEnable() override;
};

} // namespace game
