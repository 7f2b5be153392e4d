// Mouse reader: button numbers from the input set, held buttons as 1 unless the pointer is on a widget.
#include "game/input/MouseInputGetter.h"

#include "engine/input/Input.h"
#include "game/core/ConfigTree.h"

namespace game {

MouseInputGetter::MouseInputGetter(const Dictionary& anInputSet) {
    const ConfigTree set(anInputSet, "SharedData.txt", "Input/");
    for (const std::string& action : set.Keys({})) {
        if (action == "Type") continue;
        pParameterValue[action] = 0.0f;
        pInputParameters[action] = set.Int({action}, -1);
    }
}

void MouseInputGetter::UpdateInput() {
    if (pointerOverWidget && pointerOverWidget()) return;
    for (const auto& [action, button] : pInputParameters)
        pParameterValue[action] = engine::Input::GetMouseButton(button) ? 1.0f : 0.0f;
}

float MouseInputGetter::GetAction(std::string_view anAction) const {
    const auto found = pParameterValue.find(anAction);
    return found == pParameterValue.end() ? 0.0f : found->second;
}

void MouseInputGetter::Reset() {
    for (auto& [action, value] : pParameterValue)
        value = 0.0f;
}

} // namespace game
