// The name table of key codes.
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Takes the code and name columns only; the SDL key is dropped in the expansion, so no SDL header
// is needed here.
constexpr std::pair<KeyCode, std::string_view> kKeyboardNames[] = {
#define WK_KEY_NAME(code, name, sdlKey) {KeyCode::code, name},
    WK_KEYBOARD_KEYS(WK_KEY_NAME)
#undef WK_KEY_NAME
};

// Indexed by PadButton, so the order must match that enum.
constexpr std::array<std::string_view, kPadButtonCount> kPadButtonNames{
    "a",
    "b",
    "x",
    "y",
    "back",
    "guide",
    "start",
    "left stick",
    "right stick",
    "left shoulder",
    "right shoulder",
    "dpad up",
    "dpad down",
    "dpad left",
    "dpad right",
};

// Relies on the codes of a run being consecutive.
KeyCode Offset(KeyCode first, int index) {
    return static_cast<KeyCode>(static_cast<int>(first) + index);
}

// Index = code; built once.
const std::vector<std::string>& NameTable() {
    static const std::vector<std::string> table = [] {
        // Entry 0 stays empty, which is the name of None.
        std::vector<std::string> names(kKeyCodeCount);
        for (const auto& [code, name] : kKeyboardNames)
            names[static_cast<std::size_t>(code)] = name;
        for (int i = 0; i < 7; ++i)
            names[static_cast<int>(Offset(KeyCode::Mouse0, i))] = "mouse " + std::to_string(i);
        for (int pad = 0; pad <= kMaxPads; ++pad)
            for (int button = 0; button < kPadButtonCount; ++button) {
                // Pad 0 gives names such as "pad a", pad 2 names such as "pad 2 start".
                std::string prefix = pad == 0 ? "pad " : "pad " + std::to_string(pad) + " ";
                names[static_cast<int>(PadKey(pad, static_cast<PadButton>(button)))] =
                    prefix + std::string(kPadButtonNames[static_cast<std::size_t>(button)]);
            }
        return names;
    }();
    return table;
}

// Trims the ends and lowers the case but keeps inner blanks: " Left Shift " becomes "left shift".
// The casts to unsigned char are needed because the cctype functions are undefined for negative
// values other than EOF.
std::string Normalised(std::string_view name) {
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.front())))
        name.remove_prefix(1);
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back())))
        name.remove_suffix(1);
    std::string lower(name);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

} // namespace

// Searches the table in code order on each call. A blank name is refused first and code 0 is
// skipped, so the empty entry of None cannot match.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    const std::string wanted = Normalised(name);
    if (wanted.empty()) return std::nullopt;
    const auto& names = NameTable();
    for (int code = 1; code < kKeyCodeCount; ++code)
        if (names[static_cast<std::size_t>(code)] == wanted) return static_cast<KeyCode>(code);
    return std::nullopt;
}

std::string KeyName(KeyCode key) {
    const int code = static_cast<int>(key);
    if (code <= 0 || code >= kKeyCodeCount) return {};
    return NameTable()[static_cast<std::size_t>(code)];
}

} // namespace engine
