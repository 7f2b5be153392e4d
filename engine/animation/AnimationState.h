// The playback state of one clip on one Animation component: time, speed, weight and wrap mode.
#pragma once

#include "engine/render/AnimationClip.h"
#include "engine/scene/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Transform;

class AnimationState {
public:
    AnimationState(std::string name, std::shared_ptr<const AnimationClip> clip);

    const std::string& name() const { return name_; }
    const AnimationClip& clip() const { return *clip_; }
    // Seconds.
    float length() const { return clip_->length; }

    // Seconds of playback since the state started; past the length for looping states.
    float time = 0.0f;
    // Playback rate: 1 normal, 2 twice as fast, negative backwards.
    float speed = 1.0f;
    // Blend weight, 0 to 1; cross-fades move it.
    float weight = 0.0f;
    // Starts as the clip's own.
    WrapMode wrapMode;
    // Playing; a stopped state neither advances nor poses.
    bool enabled = false;

    // time / length: 1 at the end of the first pass.
    float normalizedTime() const { return length() > 0.0f ? time / length() : 0.0f; }
    void setNormalizedTime(float value) { time = value * length(); }

private:
    friend class Animation;

    void Start();
    void Stop();
    // Moves the weight to `target` over `seconds`, stopping the state when the target is 0.
    void FadeTo(float target, float seconds);
    void StepFade(float deltaSeconds);
    // Advances the time; true when a Once state has just played to its end.
    bool StepTime(float deltaSeconds);
    // The clip-local time, 0 to length, that the playback time shows under this state's wrap mode.
    float ClipTime() const;
    // Poses the curves' targets under `root`, each part moved from its current value towards the
    // clip's by `blend` (0 leaves it, 1 replaces it).
    void Apply(Transform& root, float blend);
    Transform* Target(Transform& root, std::size_t curve);

    std::string name_;
    std::shared_ptr<const AnimationClip> clip_;
    float fadeTarget_ = 0.0f;
    float fadeRate_ = 0.0f; // weight per second; 0 when no fade runs
    // Each curve's target, found once and looked up again only when it is missing.
    std::vector<Ref<Transform>> targets_;
};

} // namespace engine
