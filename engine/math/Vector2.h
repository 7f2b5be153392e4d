// Two-component float vector (screen positions, texture coordinates, stick axes).
#pragma once

#include "engine/math/Mathf.h"

namespace engine {

// Holds a pair of floats with the arithmetic, length and interpolation built on it. Operators work
// on copies and return new values; the compound forms assign that result back and return the left
// operand for chaining. Distance and normalized() go through magnitude(), which takes the root of
// sqrMagnitude().
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float ax, float ay) : x(ax), y(ay) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    Vector2 normalized() const {
        float m = magnitude();
        // Vectors of length 1e-5 or less give zero instead of a division by a tiny number, so
        // callers can test for zero to detect a missing direction.
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    // Index 0 is x; any other index gives y.
    float& operator[](int i) { return i == 0 ? x : y; }
    float operator[](int i) const { return i == 0 ? x : y; }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // Subtracts by component because operator- is declared only after the struct.
    static float Distance(Vector2 a, Vector2 b) { return Vector2{a.x - b.x, a.y - b.y}.magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        // Clamping keeps the result between a and b: a t of 1.5 gives b.
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // Multiplies component by component, unlike Dot, which sums the products.
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
};

inline constexpr Vector2 operator+(Vector2 a, Vector2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline constexpr Vector2 operator-(Vector2 a, Vector2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline constexpr Vector2 operator-(Vector2 a) {
    return {-a.x, -a.y};
}
inline constexpr Vector2 operator*(Vector2 a, float s) {
    return {a.x * s, a.y * s};
}
inline constexpr Vector2 operator*(float s, Vector2 a) {
    return {a.x * s, a.y * s};
}
inline constexpr Vector2 operator/(Vector2 a, float s) {
    return {a.x / s, a.y / s};
}
inline Vector2& operator+=(Vector2& a, Vector2 b) {
    return a = a + b;
}
inline Vector2& operator-=(Vector2& a, Vector2 b) {
    return a = a - b;
}
inline Vector2& operator*=(Vector2& a, float s) {
    return a = a * s;
}
// Equal when closer than 1e-5, so values that went through float arithmetic still compare.
inline bool operator==(Vector2 a, Vector2 b) {
    return (a - b).sqrMagnitude() < 1e-10f;
}

} // namespace engine
