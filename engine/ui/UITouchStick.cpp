// The on-screen joystick.
#include "engine/ui/UITouchStick.h"

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITouchPointers.h"
#include "engine/ui/UIWidget.h"

namespace engine {

// Gives the stick to the first pointer that goes down within the capture circle, then turns that
// pointer's offset from the base's centre into the stick's value. Update measures pointer and base
// in root space, and Apply stores the value, writes the axes and moves the knob.
void UITouchStick::Awake() {
    base_ = gameObject()->GetComponent<UIWidget>();
    if (Transform* knob = transform()->Find("Knob")) knob_ = knob->gameObject();
}

void UITouchStick::Update() {
    UIRoot* root = UIRoot::Find(gameObject());
    if (!root || !base_) return;
    const Rect rect = base_->rootRect();
    const Vector2 centre = rect.center();
    const float radius = rect.width * 0.5f;
    if (radius <= 0.0f) return;
    const std::vector<UITouchPointer> pointers = UITouchPointers::Current();
    if (!held_) {
        for (const UITouchPointer& pointer : pointers) {
            if (!pointer.began) continue;
            // A base 200 wide has a radius of 100, so a scale of 1.4 accepts presses up to 140
            // units from the centre.
            if (Vector2::Distance(root->ScreenToRoot(pointer.pixel), centre) > radius * captureScale)
                continue;
            held_ = true;
            pointer_ = pointer.id;
            // Only the loop ends here: the code below already reads the offset in the frame the
            // stick is taken.
            break;
        }
    }
    if (!held_) return;
    const UITouchPointer* pointer = UITouchPointers::Find(pointers, pointer_);
    if (!pointer || !pointer->held) {
        held_ = false;
        Apply(Vector2::zero());
        return;
    }
    Vector2 offset = (root->ScreenToRoot(pointer->pixel) - centre) / radius;
    // Shortens the offset as a whole instead of clamping each axis, which keeps its direction: (3,
    // 4) becomes (0.6, 0.8).
    if (offset.magnitude() > 1.0f) offset = offset.normalized();
    if (offset.magnitude() < deadZone) offset = Vector2::zero();
    Apply(offset);
}

void UITouchStick::OnDisable() {
    held_ = false;
    Apply(Vector2::zero());
}

void UITouchStick::Apply(Vector2 aValue) {
    value_ = aValue;
    VirtualInput& input = Input::virtualInput();
    if (!horizontalAxis.empty()) input.SetAxis(horizontalAxis, aValue.x);
    if (!verticalAxis.empty()) input.SetAxis(verticalAxis, aValue.y);
    if (knob_ && base_) {
        // The knob is placed in the base's own units, so this takes the plain width and not the
        // root space radius used in Update.
        const float localRadius = base_->width * 0.5f;
        knob_->transform()->setLocalPosition({aValue.x * localRadius, aValue.y * localRadius, 0.0f});
    }
}

} // namespace engine
