// A player's readers: update, lock, reset, and the first pressed value of an action.
#include "game/input/PlayerInput.h"

#include <cmath>

namespace game {

namespace {
// Values this close to 0 count as not pressed.
constexpr float kPressedThreshold = 0.01f;
} // namespace

void PlayerInput::AddInputGetter(std::unique_ptr<InputGetter> anInputGetter) {
    pInputGetters.push_back(std::move(anInputGetter));
}

void PlayerInput::UpdateInput() {
    for (const auto& getter : pInputGetters)
        getter->UpdateInput();
}

float PlayerInput::operator[](std::string_view anAction) const {
    for (const auto& getter : pInputGetters)
        if (const float value = getter->GetAction(anAction); std::fabs(value) > kPressedThreshold)
            return value;
    return 0.0f;
}

void PlayerInput::Reset() {
    for (const auto& getter : pInputGetters)
        getter->Reset();
}

} // namespace game
