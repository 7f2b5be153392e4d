// Key interpolation and pose blending of animation clips.
#include "engine/animation/AnimationClip.h"

#include "engine/scene/Transform.h"

#include <algorithm>

namespace engine {

namespace {

// Reads key lists at a given time and blends the result onto transforms. AnimationClip::Sample
// finds each track's target and calls Apply, which gets its values from ValueAt. The two
// Interpolate overloads let that one template serve both vectors and rotations.
Vector3 Interpolate(Vector3 a, Vector3 b, float t) {
    return Vector3::LerpUnclamped(a, b, t);
}

Quaternion Interpolate(Quaternion a, Quaternion b, float t) {
    return Quaternion::SlerpUnclamped(a, b, t);
}

// Needs keys sorted by time. Where two inner keys share a time, the later one wins at that
// instant, giving a jump.
template <typename T>
std::optional<T> ValueAt(const std::vector<Keyframe<T>>& keys, float time) {
    if (keys.empty()) return std::nullopt;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The two returns above leave a time strictly inside the list, so next is neither the first
    // key nor the end, and next - 1 exists.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe<T>& key) { return t < key.time; });
    auto previous = next - 1;
    const float span = next->time - previous->time;
    // Keys at 1 and 3 seconds read at 1.5 give (1.5 - 1) / 2 = 0.25.
    return Interpolate(previous->value, next->value, span > 0.0f ? (time - previous->time) / span : 1.0f);
}

} // namespace

std::optional<Vector3> AnimationTrack::PositionAt(float time) const {
    return ValueAt(positionKeys, time);
}

std::optional<Quaternion> AnimationTrack::RotationAt(float time) const {
    return ValueAt(rotationKeys, time);
}

std::optional<Vector3> AnimationTrack::ScaleAt(float time) const {
    return ValueAt(scaleKeys, time);
}

// Blending starts from the target's present pose, so calls add up: two at weight 0.5 cover three
// quarters of the way.
void AnimationTrack::Apply(float time, Transform& target, float weight) const {
    const float w = Mathf::Clamp01(weight);
    if (auto position = PositionAt(time))
        target.setLocalPosition(Vector3::LerpUnclamped(target.localPosition(), *position, w));
    if (auto rotation = RotationAt(time))
        target.setLocalRotation(Quaternion::SlerpUnclamped(target.localRotation(), *rotation, w));
    if (auto scale = ScaleAt(time))
        target.setLocalScale(Vector3::LerpUnclamped(target.localScale(), *scale, w));
}

// With length 2, a playback time of 2.5 gives 0.5 for Loop, 1.5 for PingPong and 2 for the others.
float AnimationClip::WrapTime(float playbackTime, float length, WrapMode mode) {
    if (length <= 0.0f) return 0.0f;
    switch (mode) {
    case WrapMode::Loop:
        return Mathf::Repeat(playbackTime, length);
    case WrapMode::PingPong:
        return Mathf::PingPong(playbackTime, length);
    case WrapMode::Once:
    case WrapMode::ClampForever:
        break;
    }
    return Mathf::Clamp(playbackTime, 0.0f, length);
}

void AnimationClip::Sample(float time, Transform& root, float weight) const {
    // Clamps but does not wrap; looping callers pass the result of WrapTime.
    const float clipTime = Mathf::Clamp(time, 0.0f, Mathf::Max(length, 0.0f));
    for (const AnimationTrack& track : tracks) {
        Transform* target = track.path.empty() ? &root : root.Find(track.path);
        if (target) track.Apply(clipTime, *target, weight);
    }
}

} // namespace engine
