// Keeps a knocked-away track prop from sliding off for ever: it loses a tenth of its speed every frame and
// is pressed down hard. A prop that has come to rest sleeps where it lies until a kart or an item runs
// into it: awake it would only tremble by fractions of a millimetre under the push, for the price of its
// contacts with the road every step.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class ApplyFriction : public engine::Component {
public:
    void Update() override;
};

} // namespace game
