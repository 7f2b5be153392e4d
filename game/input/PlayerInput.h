// A player's input sets: readers asked in the order they were added; the first clear answer counts.
#pragma once

#include "game/input/InputGetter.h"

#include <memory>
#include <string_view>
#include <vector>

namespace game {

class PlayerInput {
public:
    // Owns the reader.
    void AddInputGetter(std::unique_ptr<InputGetter> anInputGetter);
    // Every reader reads its device, in list order.
    void UpdateInput();
    // While locked the input manager skips this player's update; the readers keep their values.
    void Lock() { pLocked = true; }
    void Unlock() { pLocked = false; }
    bool IsLocked() const { return pLocked; }
    // The first reader's value whose magnitude is above 0.01, in list order; 0 when none has one.
    float operator[](std::string_view anAction) const;
    void Reset();

    std::vector<std::unique_ptr<InputGetter>> pInputGetters;
    bool pLocked = false;
};

} // namespace game
