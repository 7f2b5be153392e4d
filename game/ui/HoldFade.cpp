// The hold phase before or after a screen fade.
#include "game/ui/HoldFade.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UITweener.h"

namespace game {

HoldFade::HoldFade() {
    OnMessage("HoldDone", std::function<void()>([this] { HoldDone(); }));
    OnMessage("FadeDone", std::function<void()>([this] { FadeDone(); }));
}

void HoldFade::Start() {
    fadeTween = GetComponent<engine::TweenColor>();
    engine::TweenColor* fade = fadeTween.get();
    // Without a colour tween on the object there is nothing to hold and no message is rewired.
    if (!fade) return;
    // The fade's own values are kept before the "Out" branch replaces its receiver and message.
    fadeTweenFromColor = fade->from;
    fadeTweenToColor = fade->to;
    fadeTweenCall = fade->callWhenFinished;
    fadeTweenTarget = fade->eventReceiver;

    engine::TweenColor* hold = gameObject()->AddComponent<engine::TweenColor>();
    holdTween = hold;
    hold->method = fade->method;
    hold->duration = time;
    hold->ignoreTimeScale = fade->ignoreTimeScale;
    if (type == "In") {
        // Equal from and to colours make the tween a plain timer that shows one still colour.
        hold->from = hold->to = fadeTweenFromColor;
        hold->eventReceiver = gameObject();
        hold->callWhenFinished = "HoldDone";
        // The fade stays off until HoldDone plays it, or both tweens would run at once.
        fade->setEnabled(false);
        hold->Play();
    } else {
        hold->from = hold->to = fadeTweenToColor;
        // The hold takes over the fade's original message, and the fade reports to FadeDone
        // instead, so the original receiver hears only after the hold.
        hold->eventReceiver = fadeTweenTarget;
        hold->callWhenFinished = fadeTweenCall;
        hold->setEnabled(false);
        fade->eventReceiver = gameObject();
        fade->callWhenFinished = "FadeDone";
    }
}

void HoldFade::HoldDone() {
    if (engine::TweenColor* fade = fadeTween.get()) fade->Play();
}

void HoldFade::FadeDone() {
    if (engine::TweenColor* hold = holdTween.get()) hold->Play();
    // The extra 0.1 s leaves the hold time to finish and send its message first: with time = 1 the
    // object goes after 1.1 s.
    engine::Object::Destroy(gameObject(), time + 0.1f);
}

} // namespace game
