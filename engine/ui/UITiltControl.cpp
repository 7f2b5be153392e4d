// The tilt stand-in.
#include "engine/ui/UITiltControl.h"

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

namespace engine {

// Picks a lean each frame, from the pad stick first and the mouse second, and hands it to Apply,
// which stores it, writes the virtual axis and slides the indicator. Awake records the mouse
// position that Update later compares with to tell whether the mouse has been used at all.
void UITiltControl::Awake() {
    widget_ = gameObject()->GetComponent<UIWidget>();
    if (Transform* indicator = transform()->Find("Indicator")) indicator_ = indicator->gameObject();
    mouseAtWake_ = Input::mousePosition();
}

void UITiltControl::Update() {
    const float stick = Input::system().GetPadAxis(0, PadAxis::LeftX);
    if (Mathf::Abs(stick) > deadZone) {
        Apply(stick);
        return;
    }
    // A mouse that has not moved since the control woke says nothing about the lean.
    const Vector3 mouse = Input::mousePosition();
    if (!mouseMoved_ && (mouse.x != mouseAtWake_.x || mouse.y != mouseAtWake_.y)) mouseMoved_ = true;
    UIRoot* root = UIRoot::Find(gameObject());
    if (!root || !mouseMoved_ || Input::GetMouseButton(0)) {
        Apply(value_);
        return;
    }
    const float halfWidth = root->screenPixels().x * 0.5f;
    if (halfWidth <= 0.0f) return;
    // In a window 800 wide with sensitivity 1.6, a mouse at x 500 gives 100 / 400 * 1.6 = 0.4; the
    // full lean is reached 250 pixels from the middle.
    const float lean = (mouse.x - halfWidth) / halfWidth * sensitivity;
    Apply(Mathf::Abs(lean) < deadZone ? 0.0f : Mathf::Clamp(lean, -1.0f, 1.0f));
}

void UITiltControl::OnDisable() {
    Apply(0.0f);
}

void UITiltControl::Apply(float aValue) {
    value_ = aValue;
    Input::virtualInput().SetAxis(axisName, aValue);
    if (!indicator_ || !widget_) return;
    const Vector3 place = indicator_->transform()->localPosition();
    // A lean of 1 puts the indicator half the control's width from its origin; its height and
    // depth are kept.
    indicator_->transform()->setLocalPosition({aValue * widget_->width * 0.5f, place.y, place.z});
}

} // namespace engine
