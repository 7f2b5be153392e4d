// Three-component float vector. Left-handed space: X right, Y up, Z forward.
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

// Holds three floats and the basic vector algebra that rays, quaternions and matrices build on.
// The short operations are inline here, and the stepwise and angular ones are only declared.
// Values are passed by copy and results returned, except that Normalize, the compound operators
// and SmoothDamp's velocity change their operand in place. Directions follow one convention, in
// which right cross up is forward.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float ax, float ay, float az) : x(ax), y(ay), z(az) {}
    constexpr Vector3(float ax, float ay) : x(ax), y(ay), z(0.0f) {}
    // Explicit, as is the conversion back, so that gaining or losing z has to be written out.
    constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}
    constexpr explicit operator Vector2() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    // Enough for comparing lengths when the limit is squared too, as ClampMagnitude does, and it
    // saves the square root.
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    // Zero for vectors too short to have a direction.
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    // Changes this vector, whereas normalized() leaves it alone. A vector of length 1e-5 or less
    // becomes zero.
    void Normalize() { *this = normalized(); }
    // Index 0 is x and 1 is y; any other index gives z, with no range check.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Swapping a and b flips the sign. Right cross up is (0, 0, 1), forward; up cross forward is
    // right, as LookRotation relies on. Parallel or zero inputs give zero.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b);
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // A t outside 0 to 1 extrapolates: from 0 to 10, a t of 1.5 gives 15.
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Works on each component separately, so the result may equal neither input: (1, 5, 0) and (2,
    // 3, 0) give (1, 3, 0). With Max this yields the corners of a bounding box.
    static Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    // Shortens only; a vector within maxLength comes back unchanged.
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    static Vector3 Project(Vector3 v, Vector3 onNormal);
    // Removes the part along planeNormal, which need not be unit length. A near-zero normal leaves
    // v as it was.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
    static Vector3 Reflect(Vector3 direction, Vector3 normal);
    // Unsigned angle in degrees, 0 to 180.
    static float Angle(Vector3 from, Vector3 to);
    // Angle in degrees, positive when the turn from -> to is clockwise seen along axis.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    // Rotates current towards target by at most maxRadiansDelta, changing length by at most
    // maxMagnitudeDelta.
    static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                                 float maxMagnitudeDelta);
    // Turns the direction at an even rate and blends the length linearly, with t clamped to 0 to
    // 1. If either vector is shorter than 1e-6, it falls back to a straight blend.
    static Vector3 Slerp(Vector3 a, Vector3 b, float t);
    // velocity is both read and written: keep one variable per smoothed value and pass it again on
    // the next call. A larger smoothTime approaches more slowly.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                              float deltaTime, float maxSpeed = Mathf::Infinity);
};

inline constexpr Vector3 operator+(Vector3 a, Vector3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline constexpr Vector3 operator-(Vector3 a, Vector3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline constexpr Vector3 operator-(Vector3 a) {
    return {-a.x, -a.y, -a.z};
}
inline constexpr Vector3 operator*(Vector3 a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
inline constexpr Vector3 operator*(float s, Vector3 a) {
    return {a.x * s, a.y * s, a.z * s};
}
// Does not check s, so a divisor that may be zero has to be tested first, as normalized() does.
inline constexpr Vector3 operator/(Vector3 a, float s) {
    return {a.x / s, a.y / s, a.z / s};
}
inline Vector3& operator+=(Vector3& a, Vector3 b) {
    return a = a + b;
}
inline Vector3& operator-=(Vector3& a, Vector3 b) {
    return a = a - b;
}
inline Vector3& operator*=(Vector3& a, float s) {
    return a = a * s;
}
inline Vector3& operator/=(Vector3& a, float s) {
    return a = a / s;
}
// Equal when closer than 1e-5, so values that went through float arithmetic still compare.
inline bool operator==(Vector3 a, Vector3 b) {
    return (a - b).sqrMagnitude() < 1e-10f;
}

// Defined down here because it needs operator- for Vector3, which is declared after the struct.
inline float Vector3::Distance(Vector3 a, Vector3 b) {
    return (a - b).magnitude();
}

} // namespace engine
