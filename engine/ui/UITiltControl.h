// Steering by tilting the device. Where no motion sensor exists (every desktop), the tilt is read from
// a pad's left stick, or else from the mouse: its distance from the middle of the window, left or
// right, is the lean. While the mouse button is held (pressing an on-screen button) the lean holds
// still. The value (-1..1) sets a named axis of the virtual input; the child "Indicator" slides along
// the control's width to show it. Switching it off sets the axis to 0.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine {

class UIWidget;

class UITiltControl final : public Component {
public:
    std::string axisName = "Horizontal";
    // Lean per unit of mouse offset (half the window's width is one unit).
    float sensitivity = 1.6f;
    // Leans below this read as 0.
    float deadZone = 0.06f;

    float value() const { return value_; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void Apply(float aValue);

    Ref<UIWidget> widget_;
    Ref<GameObject> indicator_;
    float value_ = 0.0f;
    Vector3 mouseAtWake_;
    bool mouseMoved_ = false;
};

} // namespace engine
