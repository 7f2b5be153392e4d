// Menu device detection, the race's pause keys, and the players' input sets.
#include "game/input/InputManager.h"

#include "engine/input/Input.h"
#include "game/core/Data.h"
#include "game/core/Scripts.h"
#include "game/input/PlayerBaseData.h"
#include "game/race/LevelScript.h"

namespace game {

void InputManager::UpdateMenuInput() {
    if (CheckForKeyboardUse()) lastUsedController = "Keyboard";
    if (CheckForMouseUse()) lastUsedController = "Mouse";
}

bool InputManager::CheckForKeyboardUse() {
    keyboardUseDetected = !engine::Input::inputString().empty() || engine::Input::GetButton(kSubmitButton) ||
                          engine::Input::GetAxis(kVerticalUIAxis) != 0.0f ||
                          engine::Input::GetAxis(kHorizontalUIAxis) != 0.0f;
    return keyboardUseDetected;
}

bool InputManager::CheckForMouseUse() {
    const engine::Vector3 position = engine::Input::mousePosition();
    mousePosChanged = position != mousePos;
    mousePos = position;
    mouseUseDetected = engine::Input::GetMouseButton(0) || engine::Input::GetMouseButton(1) ||
                       engine::Input::GetMouseButton(2) || engine::Input::GetAxis(kScrollWheelAxis) != 0.0f ||
                       mousePosChanged;
    return mouseUseDetected;
}

void InputManager::UpdateInput() {
    for (const auto& player : Data::playerBaseList)
        if (!player->input.IsLocked()) player->input.UpdateInput();
    const bool pauseKey = engine::Input::GetKeyDown(engine::KeyCode::P) ||
                          engine::Input::GetKeyDown(engine::KeyCode::Escape) ||
                          engine::Input::GetButtonDown(kPauseButton);
    if (pauseKey) TogglePause();
}

void InputManager::AttemptPause() {
    TogglePause();
}

void InputManager::TogglePause() {
    if (!Data::pausingAllowed) return;
    LevelScript* level = Scripts::levelScript.get();
    if (!level) return;
    if (Data::pause)
        level->UnPauseGame();
    else
        level->PauseGame();
}

void InputManager::LockAllInput() {
    for (const auto& player : Data::playerBaseList)
        player->input.Lock();
}

void InputManager::UnlockAllInput() {
    for (const auto& player : Data::playerBaseList)
        player->input.Unlock();
}

void InputManager::ResetInput() {
    for (const auto& player : Data::playerBaseList)
        player->input.Reset();
}

} // namespace game
