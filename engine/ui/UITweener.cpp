// Tween timing (delay, easing, once / loop / ping-pong, real or game time) and the four value tweens.
#include "engine/ui/UITweener.h"

#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

#include <cmath>

namespace engine {

namespace {
// Moves a linear factor through 0..1, eases it and passes the result to OnUpdate, where each value
// tween writes its target. The Begin functions take the current value as the start, and Play
// applies the first value at once. Update then advances the factor each frame until a Once tween
// reaches its end and goes through Finish, while the other styles keep running. Values and delay
// must be set before Play, which uses them immediately.
constexpr float kPi = 3.14159265358979f;

// Four parabolas of equal steepness that meet at 1. As 7.5625 is 2.75 squared, the first reaches 1
// at t = 1 / 2.75; the later ones dip to 0.75, 0.9375 and 0.984375, and the last ends at 1 when t
// is 1.
float BounceOut(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// Starts a tween of type T on the object, from `current` to `to`.
template <typename T, typename V>
T* BeginTween(GameObject* anObject, float aDuration, V current, V to) {
    if (!anObject) return nullptr;
    T* tween = anObject->GetComponent<T>();
    // A tween already on the object is reused with its style, easing method and callbacks; only
    // the values and timing below are replaced.
    if (!tween) {
        tween = anObject->AddComponent<T>();
        tween->style = UITweener::Style::Once;
    }
    tween->from = current;
    tween->to = to;
    tween->duration = aDuration;
    tween->delay = 0.0f;
    tween->Play(true);
    return tween;
}
} // namespace

float UITweener::Ease(Method aMethod, float t) {
    t = Mathf::Clamp01(t);
    switch (aMethod) {
    case Method::Linear:
        return t;
    case Method::EaseIn:
        // The mirror image of EaseOut: halfway through, this gives about 0.29 and EaseOut about
        // 0.71.
        return 1.0f - std::sin(0.5f * kPi * (1.0f - t));
    case Method::EaseOut:
        return std::sin(0.5f * kPi * t);
    case Method::EaseInOut:
        // The slope is 0 at both ends and 2 in the middle; t = 0.25 gives about 0.09.
        return t - std::sin(2.0f * kPi * t) / (2.0f * kPi);
    case Method::BounceIn:
        // Plays the bounce backwards and upside down, so the small hops come first.
        return 1.0f - BounceOut(1.0f - t);
    case Method::BounceOut:
        return BounceOut(t);
    }
    return t;
}

void UITweener::Play(bool forward) {
    forward_ = forward;
    // Playing in reverse starts at 1, so a call in the middle of a run jumps to that end instead
    // of turning round on the spot.
    factor_ = forward ? 0.0f : 1.0f;
    delayLeft_ = delay;
    playFrame_ = Time::frameCount();
    setEnabled(true);
    Sample(factor_);
}

void UITweener::Sample(float factor) {
    factor_ = Mathf::Clamp01(factor);
    OnUpdate(Ease(method, factor_));
}

void UITweener::Update() {
    // A tween started during a frame runs from the next one.
    if (Time::frameCount() == playFrame_) return;
    float step = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (delayLeft_ > 0.0f) {
        delayLeft_ -= step;
        if (delayLeft_ > 0.0f) return;
        // With 0.01 s of delay left and a step of 0.016 s, the tween moves by 0.006 s in this
        // frame.
        step = -delayLeft_; // the part of this frame after the delay ran out
        delayLeft_ = 0.0f;
    }
    // A zero duration counts as one full step, which also avoids the division.
    const float amount = duration > 0.0f ? step / duration : 1.0f;
    float next = factor_ + (forward_ ? amount : -amount);
    switch (style) {
    case Style::Once:
        // The overshoot is dropped, so the last value is exactly that of the end: 0.95 + 0.1
        // samples 1.
        if ((forward_ ? next >= 1.0f : next <= 0.0f) || duration <= 0.0f) {
            Sample(forward_ ? 1.0f : 0.0f);
            Finish();
            return;
        }
        break;
    case Style::Loop:
        // Wraps in both directions: 1.2 becomes 0.2, and in reverse -0.3 becomes 0.7.
        next -= std::floor(next);
        break;
    case Style::PingPong:
        // Reflect off the ends for as long as the step reaches past them.
        while (next > 1.0f || next < 0.0f) {
            // 1.3 becomes 0.7 and turns back; a long step to 2.4 goes to -0.4, then to 0.4, and
            // runs forward again.
            next = next > 1.0f ? 2.0f - next : -next;
            forward_ = !forward_;
        }
        break;
    }
    Sample(next);
}

void UITweener::Finish() {
    // Comes before the callbacks, so one that calls Play leaves the tween enabled.
    setEnabled(false);
    // Copies: a callback may restart or destroy this tween.
    const auto callbacks = onFinished;
    const Ref<GameObject> receiver = eventReceiver;
    const std::string message = callWhenFinished;
    for (const auto& callback : callbacks)
        callback(*this);
    if (receiver && !message.empty()) receiver->SendMessage(message, std::any(static_cast<UITweener*>(this)));
}

UIWidget* UITweener::targetWidget() const {
    if (auto* own = GetComponent<UIWidget>()) return own;
    return GetComponentInChildren<UIWidget>(true);
}

// --- the value tweens ------------------------------------------------------------------------------------

TweenColor* TweenColor::Begin(GameObject* anObject, float aDuration, Color aTo) {
    const UIWidget* widget = anObject ? anObject->GetComponent<UIWidget>() : nullptr;
    // Without a widget to read, the tween starts at its target colour.
    return BeginTween<TweenColor>(anObject, aDuration, widget ? widget->color : aTo, aTo);
}

void TweenColor::OnUpdate(float eased) {
    if (UIWidget* widget = targetWidget()) widget->color = Color::Lerp(from, to, eased);
}

TweenAlpha* TweenAlpha::Begin(GameObject* anObject, float aDuration, float aTo) {
    float current = aTo;
    // A panel is preferred to a widget, in the same order as in OnUpdate.
    if (const auto* panel = anObject ? anObject->GetComponent<UIPanel>() : nullptr)
        current = panel->alpha;
    else if (const auto* widget = anObject ? anObject->GetComponent<UIWidget>() : nullptr)
        current = widget->alpha();
    return BeginTween<TweenAlpha>(anObject, aDuration, current, aTo);
}

void TweenAlpha::OnUpdate(float eased) {
    const float value = Mathf::Lerp(from, to, eased);
    if (auto* panel = GetComponent<UIPanel>())
        panel->alpha = value;
    else if (UIWidget* widget = targetWidget())
        widget->setAlpha(value);
}

TweenScale* TweenScale::Begin(GameObject* anObject, float aDuration, Vector3 aTo) {
    // This argument is evaluated before BeginTween can test for null, so the object is tested here
    // as well.
    return BeginTween<TweenScale>(anObject, aDuration, anObject ? anObject->transform()->localScale() : aTo,
                                  aTo);
}

void TweenScale::OnUpdate(float eased) {
    transform()->setLocalScale(Vector3::Lerp(from, to, eased));
}

TweenPosition* TweenPosition::Begin(GameObject* anObject, float aDuration, Vector3 aTo) {
    return BeginTween<TweenPosition>(anObject, aDuration,
                                     anObject ? anObject->transform()->localPosition() : aTo, aTo);
}

void TweenPosition::OnUpdate(float eased) {
    // Writes z too, so the depth follows the two end points.
    transform()->setLocalPosition(Vector3::Lerp(from, to, eased));
}

} // namespace engine
