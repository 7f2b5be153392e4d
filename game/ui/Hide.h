// HideMe switches its own object off, for button and animation bindings.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class Hide : public engine::Component {
public:
    Hide();
    void Awake() override { SkipFrameHooks(); }
    void HideMe();
};

} // namespace game
