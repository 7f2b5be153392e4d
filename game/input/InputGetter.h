// One reader of a player's input set (keyboard keys, mouse buttons): action names to how hard they are
// pressed.
#pragma once

#include <string_view>

namespace game {

class InputGetter {
public:
    virtual ~InputGetter() = default;

    // Reads the device for this frame.
    virtual void UpdateInput() = 0;
    // The action's value from the last UpdateInput; 0 for an action this reader does not know.
    virtual float GetAction(std::string_view anAction) const = 0;
    // Every value back to 0.
    virtual void Reset() = 0;
};

} // namespace game
