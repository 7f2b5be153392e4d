// Vector3 operations that are more than one line.
#include "engine/math/Vector3.h"

namespace engine {

// Moves, projects, turns and smooths vectors, mostly for stepwise motion. RotateTowards combines
// Angle, Slerp and MoveTowards, and SmoothDamp limits its step with ClampMagnitude. Lengths are
// tested before dividing by them, so zero vectors take their own path instead of producing NaN.
Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 toTarget = target - current;
    float distance = toTarget.magnitude();
    // Returning target itself makes arrival exact, and the zero test protects the division below.
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + toTarget / distance * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    float sqr = v.sqrMagnitude();
    // Comparing squares avoids the root for vectors already short enough.
    if (sqr <= maxLength * maxLength) return v;
    return v / Mathf::Sqrt(sqr) * maxLength;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    float sqr = Dot(onNormal, onNormal);
    if (sqr < Mathf::Epsilon) return zero();
    // Dividing by the squared length means onNormal need not be unit length.
    return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    return v - Project(v, planeNormal);
}

Vector3 Vector3::Reflect(Vector3 direction, Vector3 normal) {
    // Needs a unit normal: (1, -1, 0) against up has dot -1 and becomes (1, 1, 0).
    return direction - 2.0f * Dot(normal, direction) * normal;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    float denominator = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the ratio just past 1, where Acos has no result.
    float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return Mathf::Acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float unsignedAngle = Angle(from, to);
    float sign = Mathf::Sign(Dot(axis, Cross(from, to)));
    return unsignedAngle * sign;
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    float lengthA = a.magnitude();
    float lengthB = b.magnitude();
    if (lengthA < 1e-6f || lengthB < 1e-6f) return LerpUnclamped(a, b, t);
    Vector3 unitA = a / lengthA;
    Vector3 unitB = b / lengthB;
    float cosine = Mathf::Clamp(Dot(unitA, unitB), -1.0f, 1.0f);
    float angle = Mathf::Acos(cosine) * t;
    // The part of unitB perpendicular to unitA; with unitA it spans the plane of the turn.
    Vector3 ortho = unitB - unitA * cosine;
    if (ortho.sqrMagnitude() < 1e-12f) {
        // Opposite or equal directions: turn about any perpendicular.
        ortho = Cross(unitA, Mathf::Abs(unitA.x) < 0.9f ? right() : up());
    }
    Vector3 direction = unitA * Mathf::Cos(angle) + ortho.normalized() * Mathf::Sin(angle);
    // Length is blended apart from direction: (2, 0, 0) to (0, 4, 0) at 0.5 points at 45 degrees
    // with length 3.
    return direction * Mathf::LerpUnclamped(lengthA, lengthB, t);
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    float lengthCurrent = current.magnitude();
    float lengthTarget = target.magnitude();
    // Angle returns degrees, while the limit is in radians.
    float angle = Angle(current, target) * Mathf::Deg2Rad;
    float newLength = Mathf::MoveTowards(lengthCurrent, lengthTarget, maxMagnitudeDelta);
    if (lengthCurrent < 1e-6f || lengthTarget < 1e-6f) return MoveTowards(current, target, maxMagnitudeDelta);
    // Also takes the case of equal directions, before the division by angle below.
    if (angle <= maxRadiansDelta) return target.normalized() * newLength;
    Vector3 turned = Slerp(current / lengthCurrent, target / lengthTarget, maxRadiansDelta / angle);
    return turned.normalized() * newLength;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float deltaTime, float maxSpeed) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) with a polynomial that stays stable for large time steps.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    // Kept because target is next moved to the limited distance, and the overshoot test needs the
    // real one.
    Vector3 originalTarget = target;
    target = current - change;
    Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vector3 output = target + (change + temp) * decay;
    // Positive once the output has passed the target; it then stops there with zero velocity.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        velocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

} // namespace engine
