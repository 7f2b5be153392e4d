// Tweens: a value moved from `from` to `to` over `duration` seconds after `delay`, with an easing curve,
// once, looping or ping-ponging. They run on real time by default so menus animate while the time scale
// is 0; set ignoreTimeScale false for game time. A tween runs while it is enabled; a "once" tween
// disables itself when done, then calls onFinished and sends `callWhenFinished` to `eventReceiver` with
// the tweener (UITweener*) as the argument. A tween started during a frame moves from the next frame on,
// and one of zero duration ends at the next frame.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class UIWidget;

class UITweener : public Component {
public:
    enum class Method { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut };
    enum class Style { Once, Loop, PingPong };

    Method method = Method::Linear;
    Style style = Style::Once;
    float duration = 1.0f; // seconds
    float delay = 0.0f;    // seconds before the first run
    bool ignoreTimeScale = true;
    Ref<GameObject> eventReceiver;
    std::string callWhenFinished;
    std::vector<std::function<void(UITweener&)>> onFinished;

    // The eased curve, t and the result in 0..1.
    static float Ease(Method aMethod, float t);

    // Linear progress 0..1.
    float tweenFactor() const { return factor_; }
    // Restarts from the start of the direction (forward: from `from`), delay included, and enables.
    void Play(bool forward = true);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    // Applies the value at a linear factor 0..1.
    void Sample(float factor);

    void Update() override;

protected:
    // Applies the value at an eased factor.
    virtual void OnUpdate(float eased) = 0;
    // The widget the tween drives: the one on this object, else the first below it.
    UIWidget* targetWidget() const;

private:
    void Finish();

    float factor_ = 0.0f;
    bool forward_ = true;
    float delayLeft_ = 0.0f;
    long playFrame_ = -1;
};

// The widget's colour (alpha included).
class TweenColor final : public UITweener {
public:
    Color from = Color::white();
    Color to = Color::white();
    // Starts a tween on the object (added when missing) from the widget's colour to `to`.
    static TweenColor* Begin(GameObject* anObject, float aDuration, Color aTo);

protected:
    void OnUpdate(float eased) override;
};

// The alpha of the widget on the object, or of its panel when the object has a UIPanel.
class TweenAlpha final : public UITweener {
public:
    float from = 1.0f;
    float to = 1.0f;
    static TweenAlpha* Begin(GameObject* anObject, float aDuration, float aTo);

protected:
    void OnUpdate(float eased) override;
};

// The transform's local scale.
class TweenScale final : public UITweener {
public:
    Vector3 from{1.0f, 1.0f, 1.0f};
    Vector3 to{1.0f, 1.0f, 1.0f};
    static TweenScale* Begin(GameObject* anObject, float aDuration, Vector3 aTo);

protected:
    void OnUpdate(float eased) override;
};

// The transform's local position (virtual units under a root).
class TweenPosition final : public UITweener {
public:
    Vector3 from;
    Vector3 to;
    static TweenPosition* Begin(GameObject* anObject, float aDuration, Vector3 aTo);

protected:
    void OnUpdate(float eased) override;
};

} // namespace engine
