// The computer drivers' three levels and their names. The level is a saved setting (GameData.difficulty,
// by its name); the race turns it into the karts' numbers (DifficultyTuning).
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace game {

enum class Difficulty { Easy, Normal, Hard };

class Difficulties {
public:
    Difficulties() = delete;

    static constexpr std::array<Difficulty, 3> kAll{Difficulty::Easy, Difficulty::Normal, Difficulty::Hard};

    // "Easy", "Normal", "Hard": the saved names and the settings screen's buttons.
    static std::string_view NameOf(Difficulty aLevel);
    // A level by its name, matched without case; nothing for any other text.
    static std::optional<Difficulty> Parse(std::string_view aName);
    // The level of the saved setting; normal when the setting names none.
    static Difficulty Current();
};

} // namespace game
