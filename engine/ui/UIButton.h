// A button's look: it tints a widget (its own by default) to the hover, pressed or disabled colour as the
// event camera reports the pointer or the keyboard selection (the selection looks hovered only while keys
// or a pad drive it), easing there over `duration` real seconds.
//
// Listens for the event camera's messages "OnHover" (bool), "OnPress" (bool) and "OnSelect" (bool).
#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

class UIWidget;

class UIButton final : public Component {
public:
    // The object whose widget is tinted; null: this object.
    Ref<GameObject> tweenTarget;
    Color hover{225.0f / 255.0f, 200.0f / 255.0f, 150.0f / 255.0f, 1.0f};
    Color pressed{183.0f / 255.0f, 163.0f / 255.0f, 123.0f / 255.0f, 1.0f};
    Color disabledColor{0.5f, 0.5f, 0.5f, 1.0f};
    float duration = 0.2f; // seconds of real time

    // A disabled button shows the disabled colour and its collider is switched off.
    bool isEnabled() const;
    void setIsEnabled(bool value);
    // The widget's colour when idle, taken when the button wakes.
    Color defaultColor() const { return defaultColor_; }
    void setDefaultColor(Color value);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Normal, Hover, Pressed, Disabled };
    void SetState(State state, bool instant);
    UIWidget* targetWidget() const;
    bool Highlighted() const;

    Color defaultColor_ = Color::white();
    State state_ = State::Normal;
    bool hovered_ = false;
    bool selected_ = false;
};

} // namespace engine
