// The input manager: which device the player last used in the menus, the pause keys during a race, the
// per-frame update, lock and reset of the players' input sets, and the players' controls (stored, and made
// the channels the karts read).
//
// A plain object, one for the whole run, made by Scripts.Init and owned by the registry
// (Scripts.inputManager). Main thread only, with a running Runtime.
#pragma once

#include "engine/math/Vector3.h"
#include "game/input/Controls.h"

#include <string>

namespace game {

class InputManager {
public:
    // Named channels of the bindings this manager reads.
    static constexpr const char* kSubmitButton = "Submit";
    static constexpr const char* kVerticalUIAxis = "VerticalUI";
    static constexpr const char* kHorizontalUIAxis = "HorizontalUI";
    static constexpr const char* kScrollWheelAxis = "Mouse ScrollWheel";
    static constexpr const char* kPauseButton = "Pause";
    // Escape and the pad's B: back on the menu screens, resume in the pause menu.
    static constexpr const char* kCancelButton = "Cancel";
    // The stored preference that keeps the players' controls, beside the saved progress.
    static constexpr const char* kControlsKey = "Controls";

    bool keyboardUseDetected = false;
    bool mouseUseDetected = false;
    // "Keyboard" or "Mouse"; empty until the first detection.
    std::string lastUsedController;
    // Where the pointer was at the previous mouse check.
    engine::Vector3 mousePos;
    bool mousePosChanged = false;
    // The players' controls; the karts read them once ApplyControls made them the input's channels.
    Controls controls;

    // Every frame of the interface controller on non-mobile builds: keyboard use, then mouse use, each
    // setting lastUsedController when seen, so the mouse wins a frame that has both.
    void UpdateMenuInput();
    // Typed text, "Submit" held, or "VerticalUI" or "HorizontalUI" off centre, this frame.
    bool CheckForKeyboardUse();
    // A mouse button held, the wheel turned, or the pointer moved since the previous check.
    bool CheckForMouseUse();

    // The stored controls (the defaults without any; a damaged line keeps its slot's default and is said
    // on the terminal), made the input's channels.
    void LoadControls();
    // Stores the controls and makes them the input's channels.
    void SaveControls();
    void ApplyControls();

    // Every frame while the race accepts input: updates the unlocked players, then toggles the pause when
    // Escape or "Pause" (P and the pad's Start unless the players chose others) went down and pausing is
    // allowed; while paused "Cancel" (the pad's B too) resumes as Escape does.
    void UpdateInput();
    // The same pause toggle without keys.
    void AttemptPause();

    // The race's pause keys do nothing this frame and the next: a screen that takes the keys itself (the
    // controls screen, open over the paused race) calls this every frame it is shown and as it closes, so the
    // Escape that closes it does not resume the race whichever runs first.
    void SuspendPauseKeys();

    void LockAllInput();
    void UnlockAllInput();
    void ResetInput();

private:
    // Pauses or resumes the race through Scripts.levelScript (nothing without a race controller), only
    // while Data.pausingAllowed.
    void TogglePause();

    long pPauseKeysSuspendedAt = -2; // the frame of the last SuspendPauseKeys
};

} // namespace game
