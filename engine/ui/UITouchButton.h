// An on-screen button: a finger (or the mouse) that goes down on it holds it until it lifts. While held
// it presses a named button of the virtual input and, when given, sets a named axis to one value (and to
// another while released: a brake that lets the throttle run on its own). It shows darker while held.
// Switching it off releases it and sets its axis to 0.
#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>

namespace engine {

class UIWidget;

class UITouchButton final : public Component {
public:
    std::string buttonName; // empty: no button
    std::string axisName;   // empty: no axis
    float pressedAxisValue = 1.0f;
    float releasedAxisValue = 0.0f;
    // The touch area is the widget's rectangle grown by this factor about its centre.
    float captureScale = 1.15f;

    bool held() const { return held_; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void Apply(bool aHeld);

    Ref<UIWidget> widget_;
    Color releasedColor_;
    std::int64_t pointer_ = 0;
    bool held_ = false;
};

} // namespace engine
