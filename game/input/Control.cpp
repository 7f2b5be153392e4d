// Control names for the save and for the controls screen.
#include "game/input/Control.h"

#include <array>
#include <cctype>

namespace game {

namespace {

using engine::PadAxis;

struct AxisName {
    PadAxis axis;
    int half;
    const char* name;
};

// Read in both directions, by FromName and by Name, so one row keeps the two in step. The names go
// into saves: changing one makes controls saved under the old name unknown. Triggers have no row
// for -1.
constexpr std::array<AxisName, 10> kAxisNames{{
    {PadAxis::LeftX, -1, "left stick left"},
    {PadAxis::LeftX, 1, "left stick right"},
    {PadAxis::LeftY, 1, "left stick up"},
    {PadAxis::LeftY, -1, "left stick down"},
    {PadAxis::RightX, -1, "right stick left"},
    {PadAxis::RightX, 1, "right stick right"},
    {PadAxis::RightY, 1, "right stick up"},
    {PadAxis::RightY, -1, "right stick down"},
    {PadAxis::LeftTrigger, 1, "left trigger"},
    {PadAxis::RightTrigger, 1, "right trigger"},
}};

constexpr std::string_view kPadPrefix = "pad ";
constexpr std::string_view kNone = "none";

// "left ctrl" -> "Left Ctrl", "[0]" stays.
std::string Capitalised(std::string aName) {
    bool wordStart = true;
    for (char& c : aName) {
        // The cast to unsigned char is required: toupper is undefined for the negative values a
        // plain char can have.
        if (wordStart) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        wordStart = c == ' ';
    }
    return aName;
}

} // namespace

std::optional<Control> Control::FromName(std::string_view aName) {
    // An empty control is a valid answer, distinct from the empty optional that stands for an
    // unknown name.
    if (aName == kNone) return Control{};
    for (const AxisName& entry : kAxisNames)
        if (aName.starts_with(kPadPrefix) && aName.substr(kPadPrefix.size()) == entry.name)
            return OfPadAxis(entry.axis, entry.half);
    const std::optional<engine::KeyCode> code = engine::KeyCodeFromName(aName);
    if (!code) return std::nullopt;
    if (engine::IsPadKey(*code)) {
        // Saved names carry no pad number, so only codes of pad 0, the ones Name writes, are
        // accepted.
        if (engine::PadOfKey(*code) != 0) return std::nullopt;
        // For pad 0 the distance from the first pad code is the button's own number.
        const int button = static_cast<int>(*code) - engine::kFirstPadKey;
        return OfPadButton(static_cast<engine::PadButton>(button));
    }
    if (static_cast<int>(*code) >= static_cast<int>(engine::KeyCode::Mouse0)) return std::nullopt;
    return OfKey(*code);
}

std::string Control::Name() const {
    switch (kind) {
    case Kind::None:
        return std::string(kNone);
    case Kind::Key:
        return engine::KeyName(key);
    case Kind::PadButton:
        return engine::KeyName(engine::PadKey(0, button));
    case Kind::PadAxis:
        for (const AxisName& entry : kAxisNames)
            if (entry.axis == axis && entry.half == half) return std::string(kPadPrefix) + entry.name;
        // An axis and half without a row, such as a trigger with -1, falls through to "none".
        break;
    }
    return std::string(kNone);
}

std::string Control::DisplayName() const {
    switch (kind) {
    case Kind::None:
        return "-";
    case Kind::Key: {
        // The length test below keeps a key named just "[" out of the keypad case. For "[0]" the
        // middle, one character from index 1, is "0".
        const std::string name = engine::KeyName(key);
        // The keypad's keys are named in brackets: "[0]" shows as "Keypad 0".
        if (name.size() > 2 && name.front() == '[') return "Keypad " + name.substr(1, name.size() - 2);
        return Capitalised(name);
    }
    case Kind::PadButton: {
        // The page says it is a pad: "A", "Right Shoulder", "D-pad Left".
        std::string name = engine::KeyName(engine::PadKey(0, button)).substr(kPadPrefix.size());
        if (name.starts_with("dpad")) name.replace(0, 4, "d-pad");
        return Capitalised(name);
    }
    case Kind::PadAxis:
        // If Name found no row, it gives "none", exactly as long as the prefix, so the result is
        // an empty string.
        return Capitalised(Name().substr(kPadPrefix.size()));
    }
    return "-";
}

bool Control::operator==(const Control& anOther) const {
    // Past this point only the fields this kind uses are compared; values left in the others make
    // no difference.
    if (kind != anOther.kind) return false;
    switch (kind) {
    case Kind::None:
        return true;
    case Kind::Key:
        return key == anOther.key;
    case Kind::PadButton:
        return button == anOther.button;
    case Kind::PadAxis:
        return axis == anOther.axis && half == anOther.half;
    }
    return false;
}

} // namespace game
