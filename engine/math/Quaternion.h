// Unit quaternion rotations. Euler angles are degrees applied Z, then X, then Y (roll, pitch, yaw).
#pragma once

#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float ax, float ay, float az, float aw) : x(ax), y(ay), z(az), w(aw) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Rotation whose forward (Z) is `forward` and whose up is as close to `upwards` as possible.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up());
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations, 0 to 180.
    static float Angle(Quaternion a, Quaternion b);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    static Quaternion Normalize(Quaternion q);

    // Euler angles in degrees, each in [0, 360), in the Z-X-Y convention of Euler().
    Vector3 eulerAngles() const;
    Quaternion normalized() const { return Normalize(*this); }
};

Quaternion operator*(Quaternion a, Quaternion b);
Vector3 operator*(Quaternion q, Vector3 v);
// Same rotation when the dot product is within float noise of 1 (q and -q are the same rotation).
bool operator==(Quaternion a, Quaternion b);

} // namespace engine
