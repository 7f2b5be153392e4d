// The grow-on-hover and press effect of buttons.
#include "engine/ui/UIButtonScale.h"

#include "engine/scene/Transform.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UITweener.h"

namespace engine {

Transform* UIButtonScale::target() const {
    return tweenTarget ? tweenTarget.get() : transform();
}

void UIButtonScale::Awake() {
    SkipFrameHooks();
    OnMessage("OnHover", [this](const std::any& argument) {
        const bool* over = std::any_cast<bool>(&argument);
        hovered_ = over && *over;
        // The flag is recorded even while the component is off; only the scaling is held back.
        if (isActiveAndEnabled()) ScaleTo(Highlighted() ? hover : Vector3::one());
    });
    OnMessage("OnSelect", [this](const std::any& argument) {
        const bool* chosen = std::any_cast<bool>(&argument);
        selected_ = chosen && *chosen;
        if (isActiveAndEnabled()) ScaleTo(Highlighted() ? hover : Vector3::one());
    });
    OnMessage("OnPress", [this](const std::any& argument) {
        const bool* down = std::any_cast<bool>(&argument);
        if (isActiveAndEnabled()) ScaleTo(down && *down ? pressed : Highlighted() ? hover : Vector3::one());
    });
}

bool UIButtonScale::Highlighted() const {
    return hovered_ || (selected_ && UICamera::currentScheme() != UICamera::ControlScheme::Mouse);
}

// The base scale is taken at Start, after whoever built the button has set it.
void UIButtonScale::Start() {
    if (Transform* t = target()) baseScale_ = t->localScale();
    // Until this is set, ScaleTo and OnDisable leave the target alone, so the placeholder base
    // scale of 1 is never written over its real one.
    started_ = true;
}

void UIButtonScale::OnDisable() {
    hovered_ = selected_ = false;
    if (!started_) return;
    Transform* t = target();
    if (!t) return;
    // The tween is stopped before the scale is restored, or it would go on writing its own values
    // over the base scale.
    if (auto* running = t->gameObject()->GetComponent<TweenScale>()) running->setEnabled(false);
    t->setLocalScale(baseScale_);
}

void UIButtonScale::ScaleTo(Vector3 factor) {
    Transform* t = target();
    if (!t || !started_) return;
    // The goal is worked out from the base scale, not the current one, so repeated hovers do not
    // add up: a base of 2 with a hover of 1.1 gives 2.2 each time.
    TweenScale::Begin(t->gameObject(), duration, Vector3::Scale(baseScale_, factor));
}

} // namespace engine
