// Keys, mouse buttons and pad buttons as one set of codes, with the names bindings and game code use.
#pragma once

#include "engine/input/KeyTable.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The buttons of a game pad, in the order of SDL's game-controller layout (Xbox names).
enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
};
inline constexpr int kPadButtonCount = 15;

// Sticks read -1 to 1 with right and up positive; triggers read 0 (released) to 1.
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
inline constexpr int kPadAxisCount = 6;

// Pads are numbered 1 to 4 in the order they were connected; pad 0 means any pad.
inline constexpr int kMaxPads = 4;

enum class KeyCode : int {
    None = 0,
#define WK_KEY_CODE(code, name, sdlKey) code,
    WK_KEYBOARD_KEYS(WK_KEY_CODE)
#undef WK_KEY_CODE
    // Mouse buttons: 0 left, 1 right, 2 middle, 3 and 4 the side buttons.
    Mouse0,
    Mouse1,
    Mouse2,
    Mouse3,
    Mouse4,
    Mouse5,
    Mouse6,
    // Pad buttons on any pad, in PadButton order; PadKey gives the codes of pads 1 to 4, which follow.
    PadA,
};

inline constexpr int kFirstPadKey = static_cast<int>(KeyCode::PadA);
// Every code is below this.
inline constexpr int kKeyCodeCount = kFirstPadKey + (kMaxPads + 1) * kPadButtonCount;

// The code of a pad button on pad 1 to 4, or on any pad for pad 0.
constexpr KeyCode PadKey(int pad, PadButton button) {
    return static_cast<KeyCode>(kFirstPadKey + pad * kPadButtonCount + static_cast<int>(button));
}
constexpr bool IsPadKey(KeyCode key) {
    return static_cast<int>(key) >= kFirstPadKey && static_cast<int>(key) < kKeyCodeCount;
}
// For a pad key: its pad (0 any, 1 to 4).
constexpr int PadOfKey(KeyCode key) {
    return (static_cast<int>(key) - kFirstPadKey) / kPadButtonCount;
}

// Names are lower case: "a", "7", "space", "return", "escape", "left shift", "up", "[0]" (keypad),
// "f1", "mouse 0", "pad a" (any pad), "pad 2 start". Lookup ignores case and surrounding blanks.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
// The name of a code; empty for None and for values outside the set.
std::string KeyName(KeyCode key);

} // namespace engine
