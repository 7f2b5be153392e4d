// Keeps a knocked-away track prop from sliding off for ever: it loses a tenth of its speed every frame and
// is pressed down hard.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class ApplyFriction : public engine::Component {
public:
    void Update() override;
};

} // namespace game
