// Playback of one clip: the clock under its wrap mode, weight fades and posing.
#include "engine/animation/AnimationState.h"

#include "engine/scene/Transform.h"

namespace engine {

// Keeps one clip's playback clock and blend weight, and poses a transform hierarchy from them.
// StepTime lets the clock run on past the clip's length; ClipTime folds it into the clip only when
// Apply samples the curves. FadeTo sets a target and a rate that StepFade then follows, and a fade
// that arrives at 0 stops the state. Each curve owns the slot of the same index in targets_, which
// is sized here once.
AnimationState::AnimationState(std::string name, std::shared_ptr<const AnimationClip> clip)
    : wrapMode(clip->wrapMode), name_(std::move(name)), clip_(std::move(clip)),
      targets_(clip_->curves.size()) {}

void AnimationState::Start() {
    // A state that is already playing keeps its clock, so starting it again does not jump back.
    if (!enabled) time = 0.0f;
    enabled = true;
}

void AnimationState::Stop() {
    enabled = false;
    time = 0.0f;
    weight = 0.0f;
    fadeRate_ = 0.0f;
}

void AnimationState::FadeTo(float target, float seconds) {
    fadeTarget_ = target;
    // Every state of a cross-fade arrives at the same moment, so weights that summed to 1 still do.
    fadeRate_ = Mathf::Abs(target - weight) / seconds;
    // Already at 0, so the rate is 0 and StepFade would return early without ever stopping the
    // state.
    if (fadeRate_ == 0.0f && target == 0.0f) Stop();
}

void AnimationState::StepFade(float deltaSeconds) {
    if (fadeRate_ == 0.0f) return;
    weight = Mathf::MoveTowards(weight, fadeTarget_, fadeRate_ * deltaSeconds);
    if (weight != fadeTarget_) return;
    fadeRate_ = 0.0f;
    if (fadeTarget_ == 0.0f) Stop();
}

bool AnimationState::StepTime(float deltaSeconds) {
    time += deltaSeconds * speed;
    if (wrapMode != WrapMode::Once) return false;
    // Played backwards, the end of a Once clip is time 0.
    return speed >= 0.0f ? time >= length() : time <= 0.0f;
}

float AnimationState::ClipTime() const {
    const float clipLength = length();
    // An empty clip has no range to wrap into.
    if (clipLength <= 0.0f) return 0.0f;
    switch (wrapMode) {
    case WrapMode::Loop:
        return Mathf::Repeat(time, clipLength);
    case WrapMode::PingPong:
        return Mathf::PingPong(time, clipLength);
    case WrapMode::Once:
    case WrapMode::ClampForever:
        break;
    }
    return Mathf::Clamp(time, 0.0f, clipLength);
}

void AnimationState::Apply(Transform& root, float blend) {
    const float clipTime = ClipTime();
    const float w = Mathf::Clamp01(blend);
    for (std::size_t i = 0; i < clip_->curves.size(); ++i) {
        Transform* target = Target(root, i);
        if (!target) continue;
        const SampledPose pose = clip_->curves[i].Evaluate(clipTime);
        if (pose.position)
            target->setLocalPosition(Vector3::LerpUnclamped(target->localPosition(), *pose.position, w));
        if (pose.rotation)
            target->setLocalRotation(Quaternion::SlerpUnclamped(target->localRotation(), *pose.rotation, w));
        if (pose.scale) target->setLocalScale(Vector3::LerpUnclamped(target->localScale(), *pose.scale, w));
    }
}

Transform* AnimationState::Target(Transform& root, std::size_t curve) {
    if (!targets_[curve]) {
        const std::string& path = clip_->curves[curve].path;
        targets_[curve] = path.empty() ? &root : root.Find(path);
    }
    return targets_[curve].get();
}

} // namespace engine
