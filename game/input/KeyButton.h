// Turns key presses into presses of the interface button this component sits on, as if it were clicked:
// the interface root "Interface" gets the message "OnButton" with this button's object
// (engine::GameObject*) as argument, the message the interface controller handles button clicks by.
#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace game {

class KeyButton : public engine::Component {
public:
    // The message and object the interface controller takes button presses through.
    static constexpr const char* kButtonMessage = "OnButton";
    static constexpr const char* kInterfaceObject = "Interface";

    // Scene settings. Each test that fires sends one press, so two in one frame send two.
    std::string key = "space"; // fires when released, with stringKey
    bool stringKey = true;
    std::string inputAxis = "Cancel"; // a named button; fires when it goes down, with useInputAxis
    bool useInputAxis = true;
    bool escapeKey = false; // these three fire when their key goes down
    bool backspaceKey = false;
    bool returnKey = false;

    void Update() override;

private:
    void SendButtonPress();
};

} // namespace game
