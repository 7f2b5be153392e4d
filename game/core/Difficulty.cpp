// The levels' names.
#include "game/core/Difficulty.h"

#include "game/core/GameData.h"

#include <cctype>

namespace game {

namespace {

// Translates between levels and their names; Parse tries the name of each level in turn, and
// Current falls back to Normal when the saved text matches none.
bool SameWithoutCase(std::string_view aText, std::string_view aName) {
    if (aText.size() != aName.size()) return false;
    // The casts matter because tolower is undefined for negative char values other than EOF.
    for (std::size_t i = 0; i < aText.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(aText[i])) !=
            std::tolower(static_cast<unsigned char>(aName[i])))
            return false;
    return true;
}

} // namespace

std::string_view Difficulties::NameOf(Difficulty aLevel) {
    switch (aLevel) {
    case Difficulty::Easy:
        return "Easy";
    case Difficulty::Hard:
        return "Hard";
    case Difficulty::Normal:
        break;
    }
    return "Normal";
}

std::optional<Difficulty> Difficulties::Parse(std::string_view aName) {
    // Names come from NameOf, so both directions stay in step: "hARD" fails against "Easy" and
    // "Normal", then gives Hard.
    for (Difficulty level : kAll)
        if (SameWithoutCase(aName, NameOf(level))) return level;
    return std::nullopt;
}

Difficulty Difficulties::Current() {
    return Parse(GameData::difficulty).value_or(Difficulty::Normal);
}

} // namespace game
