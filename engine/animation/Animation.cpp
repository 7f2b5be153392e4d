// Clip states, play and cross-fade rules, and weighted posing of the Animation component.
#include "engine/animation/Animation.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <algorithm>

namespace engine {

// Keeps one state per clip name and blends the enabled ones into a pose. Play, CrossFade and Stop
// set the states up; Step then advances fades and clocks and calls Sample, which writes to the
// transforms. AnimationSystem drives the component while it is registered, from OnEnable to
// OnDisable.
Animation::Animation() {
    SkipFrameHooks(); // AnimationSystem drives it
}

// OnDisable clears system_, so this unregisters only a component that is still registered.
Animation::~Animation() {
    if (system_) system_->Unregister(this);
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> aClip, std::string name) {
    if (!aClip) {
        Log::Warning("Animation: no clip given for \"" + name + "\"");
        return;
    }
    // The state is overwritten in place, so pointers handed out by operator[] stay valid.
    if (AnimationState* existing = Find(name)) {
        *existing = AnimationState(std::move(name), std::move(aClip));
        return;
    }
    // Each state is allocated on its own, so its address holds when the vector grows.
    states_.push_back(std::make_unique<AnimationState>(std::move(name), std::move(aClip)));
}

bool Animation::Play() {
    AnimationState* state = DefaultState();
    return state && Play(state->name());
}

bool Animation::Play(std::string_view name) {
    AnimationState* state = FindOrReport(name);
    if (!state) return false;
    for (const auto& other : states_)
        if (other.get() != state) other->Stop();
    state->Start();
    state->weight = 1.0f;
    // Cancels a fade still under way, which would otherwise go on moving the weight in later
    // steps.
    state->fadeRate_ = 0.0f;
    return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength) {
    // A fade without length has no rate to move by, so it becomes an immediate switch.
    if (fadeLength <= 0.0f) {
        Play(name);
        return;
    }
    AnimationState* state = FindOrReport(name);
    if (!state) return;
    for (const auto& other : states_)
        if (other.get() != state && other->enabled) other->FadeTo(0.0f, fadeLength);
    state->Start();
    state->FadeTo(1.0f, fadeLength);
}

void Animation::Stop() {
    for (const auto& state : states_)
        state->Stop();
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* state = Find(name)) state->Stop();
}

// A state that is fading out is still enabled and counts as playing.
bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* state = Find(name);
    return state && state->enabled;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& state) { return state->enabled; });
}

AnimationState* Animation::operator[](std::string_view name) {
    return Find(name);
}

const AnimationState* Animation::operator[](std::string_view name) const {
    return Find(name);
}

void Animation::Sample() {
    float total = 0.0f;
    for (const auto& state : states_)
        if (state->enabled) total += Mathf::Max(state->weight, 0.0f);
    // Weights are normalised when they sum past 1; below 1 the current pose keeps the remainder.
    // Each state is blended in by its share of the weight seen so far, which gives the weighted mean.
    float seen = Mathf::Max(0.0f, 1.0f - total);
    for (const auto& state : states_) {
        // Skipping zero weights also avoids 0 / 0 below while seen is still 0.
        if (!state->enabled || state->weight <= 0.0f) continue;
        seen += state->weight;
        // Weights 0.5 and 0.25 start with seen = 0.25 and blend by 0.5 / 0.75, then 0.25 / 1: the
        // current pose keeps 0.25 and the states get 0.5 and 0.25.
        state->Apply(*transform(), state->weight / seen);
    }
}

void Animation::Step(float deltaSeconds) {
    for (const auto& state : states_)
        if (state->enabled) state->StepFade(deltaSeconds);
    // Finished states are stopped only after Sample; stopping rewinds them, and their last pose
    // would be lost.
    std::vector<AnimationState*> finished;
    for (const auto& state : states_)
        if (state->enabled && state->StepTime(deltaSeconds)) finished.push_back(state.get());
    Sample();
    for (AnimationState* state : finished)
        state->Stop();
}

void Animation::Start() {
    if (playAutomatically && clip) Play();
}

void Animation::OnEnable() {
    system_ = &Runtime::Current().EnsureSubsystem<AnimationSystem>();
    system_->Register(this);
}

void Animation::OnDisable() {
    if (system_) system_->Unregister(this);
    system_ = nullptr;
}

AnimationState* Animation::Find(std::string_view name) const {
    for (const auto& state : states_)
        if (state->name() == name) return state.get();
    return nullptr;
}

AnimationState* Animation::FindOrReport(std::string_view name) {
    AnimationState* state = Find(name);
    // The insertion succeeds once per name, so a call repeated every frame logs a single warning.
    if (!state && reportedMissing_.emplace(name).second)
        Log::Warning("Animation on \"" + gameObject()->name() + "\" has no clip named \"" +
                     std::string(name) + "\"");
    return state;
}

AnimationState* Animation::DefaultState() {
    if (!clip) return nullptr;
    // The default clip gets its state on first use, under its own name. A state already holding
    // that name is played as it is.
    if (!Find(clip->name)) AddClip(clip, clip->name);
    return Find(clip->name);
}

} // namespace engine
