// Menu device detection, the race's pause keys, and the players' input sets.
#include "game/input/InputManager.h"

#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Time.h"
#include "game/ads/HTMLHelper.h"
#include "game/core/Data.h"
#include "game/core/Debug.h"
#include "game/core/Scripts.h"
#include "game/input/ControlChannels.h"
#include "game/input/PlayerBaseData.h"
#include "game/race/LevelScript.h"

namespace game {

// Tracks the device last used in the menus, makes the players' controls the input's channels, and
// runs the players' input sets and the pause. LoadControls and SaveControls both end in
// ApplyControls, which builds the channels anew from the whole table. UpdateInput reads the
// players first and the pause keys after; those and AttemptPause meet in TogglePause. The mouse
// check remembers the pointer for the next one, so a second check in the same frame would miss the
// movement.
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
    // Compared before mousePos is overwritten, or no movement would ever show. The first check
    // compares with the initial mousePos.
    mousePosChanged = position != mousePos;
    mousePos = position;
    mouseUseDetected = engine::Input::GetMouseButton(0) || engine::Input::GetMouseButton(1) ||
                       engine::Input::GetMouseButton(2) || engine::Input::GetAxis(kScrollWheelAxis) != 0.0f ||
                       mousePosChanged;
    return mouseUseDetected;
}

void InputManager::LoadControls() {
    // Without stored controls the defaults are applied but not written to the preferences.
    if (!engine::PlayerPrefs::HasKey(kControlsKey)) {
        controls = Controls();
        ApplyControls();
        return;
    }
    std::vector<std::string> problems;
    controls = Controls::FromText(engine::PlayerPrefs::GetString(kControlsKey), problems);
    if (problems.empty()) {
        ApplyControls();
        return;
    }
    // At least one problem is certain here, so this cannot wrap below 0; three problems read as
    // the first "and 2 more".
    const std::size_t more = problems.size() - 1;
    Debug::LogProblem(engine::PlayerPrefs::FilePath().string() + ": the saved controls are damaged (" +
                      problems[0] + (more ? "; and " + std::to_string(more) + " more" : std::string()) +
                      "); those keep their defaults, the rest is loaded");
    // Replaces the damaged text with the repaired table, so the next load does not report it
    // again, and applies the channels too.
    SaveControls();
}

void InputManager::SaveControls() {
    engine::PlayerPrefs::SetString(kControlsKey, controls.ToText());
    HTMLHelper::SyncFiles();
    ApplyControls();
}

// A change to the controls member reaches the channels through this call, not by itself.
void InputManager::ApplyControls() {
    engine::Input::system().ReplaceChannels(ControlChannels::Names(), ControlChannels::Build(controls));
}

void InputManager::UpdateInput() {
    // Stands before the suspension test, so suspending the pause keys does not stop the players'
    // input.
    for (const auto& player : Data::playerBaseList)
        if (!player->input.IsLocked()) player->input.UpdateInput();
    // Suspended at frame 100, the keys are ignored at 100 and 101 and work at 102. The initial -2
    // gives 2 at frame 0, so they work from the start.
    if (engine::Time::frameCount() - pPauseKeysSuspendedAt <= 1) return;
    // One flag for all keys: Escape going down together with "Cancel" toggles once, not twice.
    // "Cancel" counts only while paused, so it never starts a pause.
    const bool pauseKey = engine::Input::GetKeyDown(engine::KeyCode::Escape) ||
                          engine::Input::GetButtonDown(kPauseButton) ||
                          (Data::pause && engine::Input::GetButtonDown(kCancelButton));
    if (pauseKey) TogglePause();
}

void InputManager::SuspendPauseKeys() {
    pPauseKeysSuspendedAt = engine::Time::frameCount();
}

// Skips the suspension test, which only UpdateInput makes; pausingAllowed still holds.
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

// UpdateInput passes over locked players until they are unlocked.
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
