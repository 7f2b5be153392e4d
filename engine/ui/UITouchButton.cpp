// The on-screen button.
#include "engine/ui/UITouchButton.h"

#include "engine/input/Input.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITouchPointers.h"
#include "engine/ui/UIWidget.h"

namespace engine {

namespace {
// Latches the first pointer that goes down inside the enlarged rectangle and follows it by id
// until it lifts or drops out of the list. Apply writes the button, the axis and the colour when
// the state changes, not on each frame of a hold. Awake has to store the released colour before
// Apply runs, since both shades are made from it.
constexpr float kHeldShade = 0.7f;

bool Inside(const Rect& aRect, float aScale, Vector2 aPoint) {
    // With a scale of 1.15, a rectangle 100 wide reaches 57.5 to each side of its centre.
    const Vector2 half{aRect.width * 0.5f * aScale, aRect.height * 0.5f * aScale};
    const Vector2 offset = aPoint - aRect.center();
    return offset.x >= -half.x && offset.x <= half.x && offset.y >= -half.y && offset.y <= half.y;
}
} // namespace

void UITouchButton::Awake() {
    widget_ = gameObject()->GetComponent<UIWidget>();
    if (widget_) releasedColor_ = widget_->color;
}

void UITouchButton::OnEnable() {
    held_ = false;
    // Writes the released state at once, so a nonzero releasedAxisValue acts before the first
    // press.
    Apply(false);
}

void UITouchButton::Update() {
    UIRoot* root = UIRoot::Find(gameObject());
    if (!root || !widget_) return;
    const std::vector<UITouchPointer> pointers = UITouchPointers::Current();
    if (held_) {
        // Looks only at the id, so a finger that slides off the button keeps it pressed.
        const UITouchPointer* pointer = UITouchPointers::Find(pointers, pointer_);
        if (!pointer || !pointer->held) {
            held_ = false;
            Apply(false);
        }
        return;
    }
    const Rect rect = widget_->rootRect();
    for (const UITouchPointer& pointer : pointers) {
        if (!pointer.began || !Inside(rect, captureScale, root->ScreenToRoot(pointer.pixel))) continue;
        held_ = true;
        pointer_ = pointer.id;
        Apply(true);
        return;
    }
}

void UITouchButton::OnDisable() {
    held_ = false;
    VirtualInput& input = Input::virtualInput();
    if (!buttonName.empty()) input.SetButton(buttonName, false);
    if (!axisName.empty()) input.SetAxis(axisName, 0.0f);
    if (widget_) widget_->color = releasedColor_;
}

void UITouchButton::Apply(bool aHeld) {
    VirtualInput& input = Input::virtualInput();
    if (!buttonName.empty()) input.SetButton(buttonName, aHeld);
    if (!axisName.empty()) input.SetAxis(axisName, aHeld ? pressedAxisValue : releasedAxisValue);
    if (!widget_) return;
    // Shading the stored colour rather than the current one keeps repeated presses from darkening
    // the widget further.
    Color shown = releasedColor_;
    if (aHeld) shown = {shown.r * kHeldShade, shown.g * kHeldShade, shown.b * kHeldShade, shown.a};
    widget_->color = shown;
}

} // namespace engine
