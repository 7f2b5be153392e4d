// Four-component float vector (shader parameters, texture rectangles, homogeneous points).
#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// Holds four floats with component arithmetic in which w is treated like the other three, so
// lengths, dot products and comparisons include it. It starts as all zeros, w included, unlike a
// quaternion.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float ax, float ay, float az, float aw) : x(ax), y(ay), z(az), w(aw) {}
    // In homogeneous use, a w of 1 makes v a point that translation moves, and 0 a direction that
    // it leaves alone.
    constexpr Vector4(Vector3 v, float aw) : x(v.x), y(v.y), z(v.z), w(aw) {}
    // Drops w without dividing by it; after a projection, divide first.
    constexpr explicit operator Vector3() const { return {x, y, z}; }

    float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    // Any index other than 0, 1 or 2 gives w.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    static float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static Vector4 Lerp(Vector4 a, Vector4 b, float t) {
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
};

inline constexpr Vector4 operator+(Vector4 a, Vector4 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
inline constexpr Vector4 operator-(Vector4 a, Vector4 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
inline constexpr Vector4 operator*(Vector4 a, float s) {
    return {a.x * s, a.y * s, a.z * s, a.w * s};
}
inline bool operator==(Vector4 a, Vector4 b) {
    // Compares squared distance, so 1e-10 means closer than 1e-5.
    return (a - b).sqrMagnitude() < 1e-10f;
}

} // namespace engine
