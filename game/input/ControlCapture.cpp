// The wait for a control: keys and pad buttons by their down edge, sticks and triggers by crossing the
// press point from rest.
#include "game/input/ControlCapture.h"

#include "engine/input/Input.h"
#include "engine/scene/Time.h"

namespace game {

namespace {

using engine::KeyCode;
using engine::PadAxis;

// A side packs axis and direction into one index: half of it is the axis, even is +1 and odd is
// -1. Side 5 is axis 2 towards -1.
float AxisValue(int aSide) {
    return engine::Input::system().GetPadAxis(0, static_cast<PadAxis>(aSide / 2));
}

int HalfOf(int aSide) {
    return aSide % 2 == 0 ? 1 : -1;
}

bool IsTrigger(int aSide) {
    const auto axis = static_cast<PadAxis>(aSide / 2);
    return axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger;
}

} // namespace

void ControlCapture::Start() {
    pWaiting = true;
    pStartFrame = engine::Time::frameCount();
    // Each side must be seen near rest anew, so a stick held over from before the wait does not
    // count.
    pAtRest.fill(false);
}

ControlCapture::Result ControlCapture::Poll(Control& aControl) {
    if (!pWaiting) return Result::Waiting;
    // PressedAxis must run in the first frame too, though its answer is ignored, because it
    // records which sides are at rest.
    const bool firstFrame = engine::Time::frameCount() == pStartFrame;
    // Seen at rest this frame counts from the next: the wait begins with the sticks as they are.
    const bool axis = PressedAxis(aControl);
    // aControl may already have been written here, or before a cancel; it counts only with
    // Result::Pressed.
    if (firstFrame) return Result::Waiting;
    // Tested before the keys, or Escape and B would be captured as controls themselves. A cancel
    // also wins over an axis pushed in the same frame.
    if (CancelPressed()) {
        pWaiting = false;
        return Result::Cancelled;
    }
    if (axis || PressedKey(aControl)) {
        pWaiting = false;
        return Result::Pressed;
    }
    return Result::Waiting;
}

bool ControlCapture::CancelPressed() {
    return engine::Input::GetKeyDown(KeyCode::Escape) ||
           engine::Input::GetKeyDown(engine::PadKey(0, engine::PadButton::B));
}

bool ControlCapture::PressedKey(Control& aControl) const {
    // Codes below Mouse0 are the keyboard's; if several go down in one frame, the lowest wins.
    for (int code = 1; code < static_cast<int>(KeyCode::Mouse0); ++code)
        if (engine::Input::GetKeyDown(static_cast<KeyCode>(code))) {
            aControl = Control::OfKey(static_cast<KeyCode>(code));
            return true;
        }
    for (int button = 0; button < engine::kPadButtonCount; ++button)
        if (engine::Input::GetKeyDown(engine::PadKey(0, static_cast<engine::PadButton>(button)))) {
            aControl = Control::OfPadButton(static_cast<engine::PadButton>(button));
            return true;
        }
    return false;
}

bool ControlCapture::PressedAxis(Control& aControl) {
    bool pressed = false;
    for (int side = 0; side < kAxisSides; ++side) {
        if (IsTrigger(side) && HalfOf(side) < 0) continue;
        const float toward = AxisValue(side) * static_cast<float>(HalfOf(side));
        // A stick leaning at 0.8 from the start is ignored; once it drops to 0.2 its side is
        // marked, and a later 0.6 counts. Between the two points nothing changes.
        if (toward < kRestPoint) pAtRest[static_cast<std::size_t>(side)] = true;
        if (!pressed && pAtRest[static_cast<std::size_t>(side)] && toward > kPressPoint) {
            aControl = Control::OfPadAxis(static_cast<PadAxis>(side / 2), HalfOf(side));
            // The loop goes on after a hit so that the remaining sides still get their rest marks.
            pressed = true;
        }
    }
    return pressed;
}

} // namespace game
