// Destroys its object on request, from an animation event or an interface message.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class Destroy : public engine::Component {
public:
    // Also reachable as the messages "DestroyMe" and "DestroyMeDelayed".
    Destroy();

    void DestroyMe();
    // Five seconds later.
    void DestroyMeDelayed();
};

} // namespace game
