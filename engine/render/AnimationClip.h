// Key-framed transform animation: per named child, position, rotation and scale tracks over time.
//
// A clip is immutable once built (loaders produce it, the Animation component plays it through
// std::shared_ptr<const AnimationClip>). Times are seconds from the clip's start; values are local
// (parent-relative) poses in the engine's left-handed space.
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

class Transform;

// What a clip does past its end. Once stops on the last pose when played; for sampling it clamps.
enum class WrapMode { Once, Loop, PingPong, ClampForever };

template <typename T>
struct Keyframe {
    float time = 0.0f;
    T value{};
};

// One sampled local pose; a track that is absent leaves its part empty.
struct SampledPose {
    std::optional<Vector3> position;
    std::optional<Quaternion> rotation;
    std::optional<Vector3> scale;
};

// The tracks of one target. Keys are sorted by time; positions and scales interpolate linearly,
// rotations by slerp. Before the first key a track holds the first value, after the last the last.
struct AnimationCurveSet {
    // "Child/Grandchild" below the animated root; empty for the root itself.
    std::string path;
    std::vector<Keyframe<Vector3>> position;
    std::vector<Keyframe<Quaternion>> rotation;
    std::vector<Keyframe<Vector3>> scale;

    SampledPose Evaluate(float time) const;
    // Time of the last key of any track (0 without keys).
    float EndTime() const;
};

struct AnimationClip {
    std::string name;
    // Seconds; loaders set it to the last key time.
    float length = 0.0f;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<AnimationCurveSet> curves;

    // The clip-local time that `time` seconds of playback show under the wrap mode.
    float WrapTime(float time) const;
    // Poses every target found under `root` at `time` (wrapped). Targets that are missing are skipped.
    void Sample(float time, Transform& root) const { Sample(time, root, 1.0f); }
    // The same, blended: each animated part moves from its current value towards the sampled one by
    // `weight` (0 leaves it, 1 replaces it). Cross-fades sample the outgoing clip first, then the
    // incoming one with the fade's weight.
    void Sample(float time, Transform& root, float weight) const;
};

} // namespace engine
