// Sampling of key-framed transform tracks.
#include "engine/render/AnimationClip.h"

#include "engine/scene/Transform.h"

#include <algorithm>

namespace engine {

namespace {

// Samples key-framed position, rotation and scale tracks and blends them into a transform
// hierarchy. Sample wraps the playback time once, evaluates each curve set whose target exists at
// that clip time, and moves the target's local pose towards the result by the weight. The three
// tracks share EvaluateTrack, which picks linear or spherical interpolation through the
// Interpolate overloads.
Vector3 Interpolate(Vector3 a, Vector3 b, float t) {
    return Vector3::LerpUnclamped(a, b, t);
}

Quaternion Interpolate(Quaternion a, Quaternion b, float t) {
    return Quaternion::SlerpUnclamped(a, b, t);
}

template <typename T>
std::optional<T> EvaluateTrack(const std::vector<Keyframe<T>>& keys, float time) {
    if (keys.empty()) return std::nullopt;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Here time lies strictly between the first and last key, so in sorted keys a later key exists
    // and is not the first; that makes next - 1 valid.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe<T>& key) { return t < key.time; });
    auto previous = next - 1;
    float span = next->time - previous->time;
    // Keys at 1 and 3 seconds sampled at 1.5 give t = 0.25.
    float t = span > 0.0f ? (time - previous->time) / span : 1.0f;
    return Interpolate(previous->value, next->value, t);
}

template <typename T>
float LastKeyTime(const std::vector<Keyframe<T>>& keys) {
    return keys.empty() ? 0.0f : keys.back().time;
}

} // namespace

SampledPose AnimationCurveSet::Evaluate(float time) const {
    return {EvaluateTrack(position, time), EvaluateTrack(rotation, time), EvaluateTrack(scale, time)};
}

float AnimationCurveSet::EndTime() const {
    return std::max({LastKeyTime(position), LastKeyTime(rotation), LastKeyTime(scale)});
}

float AnimationClip::WrapTime(float time) const {
    // Returning early keeps a zero length out of the wrapping below.
    if (length <= 0.0f) return 0.0f;
    switch (wrapMode) {
    case WrapMode::Loop:
        // At 2.5 seconds a 2-second clip shows 0.5 when looping, 1.5 in ping-pong and 2 in the
        // other modes.
        return Mathf::Repeat(time, length);
    case WrapMode::PingPong:
        return Mathf::PingPong(time, length);
    case WrapMode::Once:
    case WrapMode::ClampForever:
        break;
    }
    return Mathf::Clamp(time, 0.0f, length);
}

void AnimationClip::Sample(float time, Transform& root, float weight) const {
    const float clipTime = WrapTime(time);
    // Clamped because the unclamped lerps below would overshoot the sampled pose with a weight
    // above 1.
    const float w = Mathf::Clamp01(weight);
    for (const AnimationCurveSet& curve : curves) {
        Transform* target = curve.path.empty() ? &root : root.Find(curve.path);
        if (!target) continue;
        const SampledPose pose = curve.Evaluate(clipTime);
        // Blending starts from the target's current value, so order and repetition matter: from 0
        // towards 10 at weight 0.25 gives 2.5, and a second call gives 4.375. Parts without a
        // track stay untouched.
        if (pose.position)
            target->setLocalPosition(Vector3::LerpUnclamped(target->localPosition(), *pose.position, w));
        if (pose.rotation)
            target->setLocalRotation(Quaternion::Slerp(target->localRotation(), *pose.rotation, w));
        if (pose.scale) target->setLocalScale(Vector3::LerpUnclamped(target->localScale(), *pose.scale, w));
    }
}

} // namespace engine
