// Playback of one clip: the clock under its wrap mode, weight fades and posing.
#include "engine/animation/AnimationState.h"

#include "engine/scene/Transform.h"

namespace engine {

AnimationState::AnimationState(std::string name, std::shared_ptr<const AnimationClip> clip)
    : wrapMode(clip->wrapMode), name_(std::move(name)), clip_(std::move(clip)),
      targets_(clip_->tracks.size()) {}

void AnimationState::Start() {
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
    return speed >= 0.0f ? time >= length() : time <= 0.0f;
}

void AnimationState::Apply(Transform& root, float blend) {
    const float clipTime = AnimationClip::WrapTime(time, length(), wrapMode);
    for (std::size_t i = 0; i < clip_->tracks.size(); ++i)
        if (Transform* target = Target(root, i)) clip_->tracks[i].Apply(clipTime, *target, blend);
}

Transform* AnimationState::Target(Transform& root, std::size_t track) {
    if (!targets_[track]) {
        const std::string& path = clip_->tracks[track].path;
        targets_[track] = path.empty() ? &root : root.Find(path);
    }
    return targets_[track];
}

} // namespace engine
