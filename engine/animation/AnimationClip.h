// Key-framed transform animation: per target path, position, rotation and scale keys over time.
//
// Plain data, built by loaders (glTF) or by code, shared between the objects that play it through
// std::shared_ptr<const AnimationClip>. Times are seconds from the clip's start; values are local
// (parent-relative) poses in the engine's left-handed space.
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

class Transform;

// What playback does at the clip's end: Once stops (and rewinds), Loop starts again, PingPong plays
// backwards, ClampForever holds the last pose and keeps playing.
enum class WrapMode { Once, Loop, PingPong, ClampForever };

template <typename T>
struct Keyframe {
    float time = 0.0f; // seconds from the clip's start
    T value{};
};

// The keys of one animated object, each list sorted by time. Positions and scales interpolate
// linearly, rotations by slerp; before the first key a list holds its first value, after the last
// its last value. An empty list leaves that part of the pose alone.
struct AnimationTrack {
    // "Child/Grandchild" below the animated object; empty for the object itself.
    std::string path;
    std::vector<Keyframe<Vector3>> positionKeys;
    std::vector<Keyframe<Quaternion>> rotationKeys;
    std::vector<Keyframe<Vector3>> scaleKeys;

    std::optional<Vector3> PositionAt(float time) const;
    std::optional<Quaternion> RotationAt(float time) const;
    std::optional<Vector3> ScaleAt(float time) const;
    // Moves `target` from its current local pose towards this track's pose at `time` by `weight`
    // (0 leaves it, 1 replaces it).
    void Apply(float time, Transform& target, float weight) const;
};

struct AnimationClip {
    std::string name;
    float length = 0.0f; // seconds
    WrapMode wrapMode = WrapMode::Once;
    std::vector<AnimationTrack> tracks;

    // The clip-local time, 0 to length, that `playbackTime` seconds of playback show under `mode`.
    static float WrapTime(float playbackTime, float length, WrapMode mode);
    // Poses every track's target found under `root` at clip-local `time`, blended by `weight` as in
    // AnimationTrack::Apply. Tracks whose target is missing are skipped.
    void Sample(float time, Transform& root, float weight = 1.0f) const;
};

} // namespace engine
