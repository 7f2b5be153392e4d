// Waits for the player's next control: the first key, pad button, stick side or trigger that goes down
// after the wait began. Escape and the pad's B call the wait off.
//
// Owned by the screen that waits; asked once a frame. Main thread only, with a running Runtime.
#pragma once

#include "game/input/Control.h"

#include <array>

namespace game {

class ControlCapture {
public:
    enum class Result { Waiting, Pressed, Cancelled };

    // A stick or trigger counts once pushed past this, and only after it was seen nearer its rest than
    // kRestPoint since the wait began (a stick leaning already is not a press).
    static constexpr float kPressPoint = 0.5f;
    static constexpr float kRestPoint = 0.3f;

    // Presses of the frame the wait begins in belong to what began it.
    void Start();
    bool waiting() const { return pWaiting; }
    void Stop() { pWaiting = false; }
    // The control pressed this frame, in aControl with Result::Pressed; the wait ends with it or with a
    // cancel.
    Result Poll(Control& aControl);
    // Escape or a pad's B went down this frame.
    static bool CancelPressed();

private:
    static constexpr int kAxisSides = 12; // six axes, two sides each
    bool PressedKey(Control& aControl) const;
    bool PressedAxis(Control& aControl);

    bool pWaiting = false;
    long pStartFrame = 0;
    std::array<bool, kAxisSides> pAtRest{};
};

} // namespace game
