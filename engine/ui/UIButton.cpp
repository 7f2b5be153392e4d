// Button tints that follow the event camera's hover, press and selection.
#include "engine/ui/UIButton.h"

#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UITweener.h"
#include "engine/ui/UIWidget.h"

namespace engine {

// A widget on the target object itself wins over one further down. The result is null when neither
// exists, so callers check it before touching a colour.
UIWidget* UIButton::targetWidget() const {
    GameObject* target = tweenTarget ? tweenTarget.get() : gameObject();
    if (!target) return nullptr;
    if (auto* own = target->GetComponent<UIWidget>()) return own;
    return target->GetComponentInChildren<UIWidget>(true);
}

// UICamera sends "OnSelect" again when the input device changes, so this answer is taken afresh
// whenever the scheme flips.
bool UIButton::Highlighted() const {
    return hovered_ || (selected_ && UICamera::currentScheme() != UICamera::ControlScheme::Mouse);
}

// A button without a collider depends on the component's own switch alone.
bool UIButton::isEnabled() const {
    if (!enabled()) return false;
    const auto* collider = GetComponent<UIBoxCollider>();
    return !collider || collider->enabled();
}

// The component itself stays enabled; with the collider off, isEnabled() turns false and the
// message handlers below ignore what arrives.
void UIButton::setIsEnabled(bool value) {
    if (auto* collider = GetComponent<UIBoxCollider>()) collider->setEnabled(value);
    // Switching a button on or off shows at once; only hover and press ease.
    if (!value) {
        hovered_ = false;
        SetState(State::Disabled, true);
    } else {
        SetState(State::Normal, true);
    }
}

void UIButton::setDefaultColor(Color value) {
    defaultColor_ = value;
    // In any other state the new colour waits until the button next returns to Normal.
    if (state_ == State::Normal) SetState(State::Normal, true);
}

void UIButton::Awake() {
    SkipFrameHooks();
    if (const UIWidget* widget = targetWidget()) defaultColor_ = widget->color;
    OnMessage("OnHover", [this](const std::any& argument) {
        if (!isEnabled()) return;
        // The pointer form of any_cast gives null for another type instead of throwing, so an
        // unexpected argument counts as false.
        const bool* over = std::any_cast<bool>(&argument);
        hovered_ = over && *over;
        SetState(Highlighted() ? State::Hover : State::Normal, false);
    });
    OnMessage("OnSelect", [this](const std::any& argument) {
        if (!isEnabled()) return;
        const bool* chosen = std::any_cast<bool>(&argument);
        selected_ = chosen && *chosen;
        SetState(Highlighted() ? State::Hover : State::Normal, false);
    });
    OnMessage("OnPress", [this](const std::any& argument) {
        if (!isEnabled()) return;
        const bool* down = std::any_cast<bool>(&argument);
        // The camera updates the hover before it sends the release, so a press let go over the
        // button ends in Hover.
        SetState(down && *down ? State::Pressed : Highlighted() ? State::Hover : State::Normal, false);
    });
}

void UIButton::OnEnable() {
    if (!isEnabled()) SetState(State::Disabled, true);
}

void UIButton::OnDisable() {
    // The handlers do nothing while the component is off, so a flag left set here could outlast
    // the hover or selection it records.
    hovered_ = selected_ = false;
    SetState(State::Normal, true);
}

void UIButton::SetState(State state, bool instant) {
    state_ = state;
    UIWidget* widget = targetWidget();
    if (!widget) return;
    const Color goal = state == State::Hover      ? hover
                       : state == State::Pressed  ? pressed
                       : state == State::Disabled ? disabledColor
                                                  : defaultColor_;
    // A tween still running would overwrite the colour set here, so it is stopped first.
    if (instant || duration <= 0.0f || !widget->gameObject()->activeInHierarchy()) {
        if (auto* running = widget->GetComponent<TweenColor>(); running && running->enabled())
            running->setEnabled(false);
        widget->color = goal;
        return;
    }
    TweenColor::Begin(widget->gameObject(), duration, goal);
}

} // namespace engine
