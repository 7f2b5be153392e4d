// Keyboard reader: key names from the input set, held keys as 1.
#include "game/input/KeyboardInputGetter.h"

#include "engine/input/Input.h"
#include "game/core/ConfigTree.h"

#include <algorithm>
#include <cctype>

namespace game {

namespace {
// Turns an input set into a map of key names and polls it into values of 0 or 1. The constructor
// gives both maps the same actions; after that UpdateInput and Reset write the values and
// GetAction only looks them up.
std::string LowerCase(std::string aText) {
    // The unsigned char matters: std::tolower is undefined for negative values.
    std::transform(aText.begin(), aText.end(), aText.begin(),
                   [](unsigned char aChar) { return static_cast<char>(std::tolower(aChar)); });
    return aText;
}
} // namespace

KeyboardInputGetter::KeyboardInputGetter(const Dictionary& anInputSet) {
    const ConfigTree set(anInputSet, "SharedData.txt", "Input/");
    for (const std::string& action : set.Keys({})) {
        // "Type" chooses the reader in PlayerBaseData::AddInputSet and names no key.
        if (action == "Type") continue;
        pParameterValue[action] = 0.0f;
        pInputParameters[action] = LowerCase(set.String({action}, {}));
    }
}

void KeyboardInputGetter::UpdateInput() {
    for (const auto& [action, key] : pInputParameters)
        pParameterValue[action] = engine::Input::GetKey(key) ? 1.0f : 0.0f;
}

float KeyboardInputGetter::GetAction(std::string_view anAction) const {
    const auto found = pParameterValue.find(anAction);
    return found == pParameterValue.end() ? 0.0f : found->second;
}

// A key still held reads 1 again after the next UpdateInput.
void KeyboardInputGetter::Reset() {
    for (auto& [action, value] : pParameterValue)
        value = 0.0f;
}

} // namespace game
