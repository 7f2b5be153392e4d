// Web pages open new windows only during a user gesture, and a click ends after the pointer goes up:
// this sends the button press to the interface controller when the pointer goes down instead, and
// silences the click messages under it.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class OnPointerDownRouterScript : public engine::Component {
public:
    OnPointerDownRouterScript();
    void Awake() override;
    void OnPointerDown();
};

} // namespace game
