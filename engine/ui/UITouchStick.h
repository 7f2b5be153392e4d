// An on-screen joystick: a finger (or the mouse) that goes down on its base takes it, and while held the
// offset from the base's centre, up to its radius, sets two named axes of the virtual input (-1..1).
// The knob (the child "Knob") follows the finger. Letting go, or switching the stick off, centres it.
#pragma once

#include "engine/scene/Component.h"

#include <cstdint>
#include <string>

namespace engine {

class UIWidget;

class UITouchStick final : public Component {
public:
    std::string horizontalAxis = "Horizontal"; // empty: not set
    std::string verticalAxis = "Vertical";
    // A finger this much beyond the base's radius still takes the stick.
    float captureScale = 1.4f;
    // Offsets below this fraction of the radius read as 0.
    float deadZone = 0.1f;

    // The stick's value this frame: x right, y up, length at most 1.
    Vector2 value() const { return value_; }
    bool held() const { return held_; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void Apply(Vector2 aValue);

    Ref<UIWidget> base_;
    Ref<GameObject> knob_;
    std::int64_t pointer_ = 0;
    bool held_ = false;
    Vector2 value_;
};

} // namespace engine
