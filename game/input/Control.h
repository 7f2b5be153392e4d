// One thing a player presses to drive: a key, a pad button, or one side of a pad's stick or trigger.
// Pad controls name no pad: the control set they sit in says which pad they are read from.
#pragma once

#include "engine/input/KeyCode.h"

#include <optional>
#include <string>
#include <string_view>

namespace game {

struct Control {
    enum class Kind { None, Key, PadButton, PadAxis };

    Kind kind = Kind::None;
    engine::KeyCode key = engine::KeyCode::None;     // Kind::Key: a keyboard key
    engine::PadButton button = engine::PadButton::A; // Kind::PadButton
    engine::PadAxis axis = engine::PadAxis::LeftX;   // Kind::PadAxis
    int half = 1;                                    // Kind::PadAxis: +1 right, up or pulled; -1 left, down

    static Control OfKey(engine::KeyCode aKey) { return {Kind::Key, aKey}; }
    static Control OfPadButton(engine::PadButton aButton) {
        return {Kind::PadButton, engine::KeyCode::None, aButton};
    }
    static Control OfPadAxis(engine::PadAxis anAxis, int aHalf) {
        return {Kind::PadAxis, engine::KeyCode::None, engine::PadButton::A, anAxis, aHalf < 0 ? -1 : 1};
    }

    // Names as the save keeps them: a key's own name ("w", "left ctrl", "[0]"), "pad a", "pad dpad left",
    // "pad left stick left", "pad right trigger"; "none" for no control. Nothing for a name of no control
    // (mouse buttons and the numbered pad buttons are not controls).
    static std::optional<Control> FromName(std::string_view aName);
    std::string Name() const;
    // As the controls screen shows it: "W", "Left Ctrl", "Keypad 0", "A", "D-pad Left", "Left Stick Left";
    // "-" for none.
    std::string DisplayName() const;

    bool IsNone() const { return kind == Kind::None; }
    bool IsPad() const { return kind == Kind::PadButton || kind == Kind::PadAxis; }
    bool IsTrigger() const {
        return kind == Kind::PadAxis &&
               (axis == engine::PadAxis::LeftTrigger || axis == engine::PadAxis::RightTrigger);
    }
    // The key code of a pad button on pad 1 to 4 (Kind::PadButton only).
    engine::KeyCode PadKeyOn(int aPad) const { return engine::PadKey(aPad, button); }

    bool operator==(const Control& anOther) const;
};

} // namespace game
