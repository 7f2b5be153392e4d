// Keyboard reader: each action of the set is a key, read as 1 while held and 0 otherwise.
#pragma once

#include "game/input/InputGetter.h"

#include <functional>
#include <map>
#include <string>

namespace game {

class Dictionary;

class KeyboardInputGetter : public InputGetter {
public:
    // From a "Keyboard" set of Shared → "Input": every entry but "Type" is an action and its key name
    // ("a", "left shift"), read through `s`.
    explicit KeyboardInputGetter(const Dictionary& anInputSet);

    void UpdateInput() override;
    float GetAction(std::string_view anAction) const override;
    void Reset() override;

    // Action → key name, lower-cased.
    std::map<std::string, std::string, std::less<>> pInputParameters;
    // Action → 0 or 1.
    std::map<std::string, float, std::less<>> pParameterValue;
};

} // namespace game
