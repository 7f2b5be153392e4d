// Shield scale-in and scale-out over the authored curves.
#include "game/race/presentation/ShieldAnimationScript.h"

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace game {

namespace {
// Each entry must be a two-number pair of progress and scale; other entries are skipped, and a
// missing key gives a curve without keys.
engine::ParticleCurve CurveAt(const engine::ExtrasValue& aSettings, std::string_view aKey) {
    engine::ParticleCurve curve;
    if (const engine::ExtrasValue* keys = aSettings.Find(aKey))
        for (const engine::ExtrasValue& key : keys->items())
            if (key.items().size() == 2)
                curve.keys.push_back({key.items()[0].AsFloat(), key.items()[1].AsFloat()});
    return curve;
}
} // namespace

engine::Component* ShieldAnimationScript::AddFromSettings(engine::GameObject& anObject,
                                                          const engine::ExtrasValue& aSettings) {
    auto* shield = anObject.AddComponent<ShieldAnimationScript>();
    if (const engine::ExtrasValue* value = aSettings.Find("duration"))
        shield->duration = value->AsFloat(0.5f);
    shield->curveIn = CurveAt(aSettings, "curveIn");
    shield->curveOut = CurveAt(aSettings, "curveOut");
    return shield;
}

void ShieldAnimationScript::Awake() {
    // Until here duration holds the authored length; afterwards it counts elapsed seconds, so the
    // length must be saved before the reset below.
    sourceDuration = duration;
    transforms.clear();
    for (engine::Transform* child : transform()->children())
        transforms.emplace_back(child);
    state = States::In;
    duration = 0.0f;
}

// Rewinds the clock only: the scale changes at the next Update, and a restart halfway jumps to the
// new curve's start instead of continuing from the current factor.
void ShieldAnimationScript::Restart(States aState) {
    state = aState;
    duration = 0.0f;
}

void ShieldAnimationScript::Activate(bool animate) {
    gameObject()->SetActive(true);
    if (animate) Restart(States::In);
}

void ShieldAnimationScript::Deactivate(bool animate) {
    // The object stays active here because Update has to run the shrink and then hides it.
    if (animate)
        Restart(States::Out);
    else
        gameObject()->SetActive(false);
}

void ShieldAnimationScript::AnimateIn() {
    Restart(States::In);
}

void ShieldAnimationScript::AnimateOut() {
    Restart(States::Out);
}

void ShieldAnimationScript::ScaleParts(float aFactor) {
    for (const auto& part : transforms)
        if (part) part->setLocalScale({aFactor, aFactor, aFactor});
}

void ShieldAnimationScript::Update() {
    // With both switches set, the second restart wins and the shield shrinks.
    if (toggleIn) Restart(States::In);
    if (toggleOut) Restart(States::Out);
    toggleIn = toggleOut = false;
    if (state == States::Idle) return;
    // The clamp makes the last step land exactly on the end: with a length of 0.5, 0.48 + 0.03
    // becomes 0.5 and done is 1.
    duration = engine::Mathf::Min(duration + engine::Time::deltaTime(), sourceDuration);
    // A zero length counts as finished, which avoids dividing by zero.
    const float done = sourceDuration > 0.0f ? duration / sourceDuration : 1.0f;
    if (state == States::In) {
        percentage = done;
        factor = curveIn.Evaluate(percentage);
        ScaleParts(factor);
        if (percentage >= 1.0f) state = States::Idle;
        return;
    }
    // Shrinking reads curveOut backwards, from 1 to 0: 0.1 s into 0.5 s, done is 0.2 and
    // percentage 0.8.
    percentage = 1.0f - done;
    factor = curveOut.Evaluate(percentage);
    ScaleParts(factor);
    if (percentage <= 0.0f) {
        // Going idle first keeps a later unanimated Activate from resuming the shrink.
        state = States::Idle;
        gameObject()->SetActive(false);
    }
}

} // namespace game
