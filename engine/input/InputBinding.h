// One named input channel of the bindings file, and the reader of that file.
//
// The file (assets/input/bindings.txt) is a list of channels, each opened by its name in brackets and
// followed by "property = value" lines; the file's own header explains every property. Several
// channels may share a name: the game reads the strongest of them.
#pragma once

#include "engine/input/KeyCode.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class MouseAxis { X, Y, Wheel };

struct InputBinding {
    enum class Kind {
        Buttons, // keys, mouse buttons or pad buttons push the value to -1 or +1
        Mouse,   // mouse movement (pixels this frame) or wheel (steps this frame), times sensitivity
        PadAxis, // a stick or trigger
    };
    // Reads as "instant": the value follows its buttons within one frame.
    static constexpr float kInstant = 1000.0f;

    std::string name;
    Kind kind = Kind::Buttons;
    KeyCode positive = KeyCode::None;
    KeyCode negative = KeyCode::None;
    KeyCode altPositive = KeyCode::None;
    KeyCode altNegative = KeyCode::None;
    MouseAxis mouseAxis = MouseAxis::X;
    PadAxis padAxis = PadAxis::LeftX;
    int pad = 0; // 0: any pad, else 1 to 4
    // Buttons: units per second towards the pressed direction; mouse and pad: a scale factor.
    float sensitivity = kInstant;
    // Buttons: units per second back to 0 once released.
    float gravity = kInstant;
    // Pad: values nearer 0 than this read as 0, the rest is rescaled to keep the full range.
    float dead = 0.001f;
    // Buttons: pressing the opposite direction jumps to 0 first.
    bool snap = false;
    bool invert = false;
    // Pad: which side of the axis is read: 0 both, +1 only its positive values, -1 only its negative ones
    // (a stick pushed one way standing for one button).
    int half = 0;
    int line = 0; // where the channel starts in its file
};

// Reads a bindings text. A line that cannot be understood is logged with `sourceName` and its line
// number and skipped; a channel that binds nothing usable is logged and left out.
std::vector<InputBinding> ParseBindings(std::string_view text, std::string_view sourceName);

} // namespace engine
