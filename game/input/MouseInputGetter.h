// Mouse reader: each action of the set is a mouse button, read as 1 while held and 0 otherwise. While a
// widget of the interface is under the pointer the reader leaves every value as it was, so a click on a
// button does not also fire the action.
#pragma once

#include "game/input/InputGetter.h"

#include <functional>
#include <map>
#include <string>

namespace game {

class Dictionary;

class MouseInputGetter : public InputGetter {
public:
    // Whether the interface toolkit reports a widget under the pointer this frame. Set by the interface
    // when its event camera comes up; while unset, nothing holds the pointer.
    static inline std::function<bool()> pointerOverWidget;

    // From a "Mouse" set of Shared → "Input": every entry but "Type" is an action and its button
    // (0 left, 1 right, 2 middle), read through `i`.
    explicit MouseInputGetter(const Dictionary& anInputSet);

    void UpdateInput() override;
    float GetAction(std::string_view anAction) const override;
    void Reset() override;

    // Action → mouse button.
    std::map<std::string, int, std::less<>> pInputParameters;
    // Action → 0 or 1.
    std::map<std::string, float, std::less<>> pParameterValue;
};

} // namespace game
