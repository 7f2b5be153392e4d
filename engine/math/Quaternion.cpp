// Quaternion algebra and the conversions between Euler angles, axes and look directions.
#include "engine/math/Quaternion.h"

namespace engine {

namespace {

// Builds, combines and interpolates rotations held as quaternions. AngleAxis is the base for Euler
// and for half turns in FromToRotation, while Slerp and RotateTowards both end in SlerpUnclamped.
// Results that could drift from unit length pass through Normalize, because rotating a vector and
// reading Euler angles both assume a unit quaternion. Degenerate input such as a zero axis gives
// the identity.
float WrapDegrees(float degrees) {
    float wrapped = Mathf::Repeat(degrees, 360.0f);
    // A Repeat result of exactly 360 becomes 0, which keeps the range half-open.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

} // namespace

// Order matters: a * b turns by b first, then by a.
Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Needs a unit q. For 90 degrees about Y, u is (0, 0.707, 0) and w is 0.707; forward (0, 0, 1)
// gives t = (1.414, 0, 0) and the result (1, 0, 0), which is right.
Vector3 operator*(Quaternion q, Vector3 v) {
    // v' = v + 2w(u x v) + 2u x (u x v), u the vector part.
    Vector3 u{q.x, q.y, q.z};
    Vector3 t = 2.0f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
}

bool operator==(Quaternion a, Quaternion b) {
    return Quaternion::Dot(a, b) > 0.999999f;
}

Quaternion Quaternion::Normalize(Quaternion q) {
    float length = Mathf::Sqrt(Dot(q, q));
    if (length < Mathf::Epsilon) return identity();
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 unit = axis.normalized();
    // normalized() returns zero for an axis too short to have a direction, so this catches tiny
    // axes as well as zero ones.
    if (unit.sqrMagnitude() == 0.0f) return identity();
    // A quaternion carries half the angle: 90 degrees about up becomes (0, 0.707, 0, 0.707).
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = Mathf::Sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, Mathf::Cos(half)};
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    // The rightmost factor acts first, so this order is what makes it Z, X, Y. eulerAngles()
    // inverts exactly this product; change both together.
    return AngleAxis(yDegrees, Vector3::up()) * AngleAxis(xDegrees, Vector3::right()) *
           AngleAxis(zDegrees, Vector3::forward());
}

Vector3 Quaternion::eulerAngles() const {
    // Row 2 of the rotation matrix carries the pitch; yaw and roll follow from the rest.
    float sinPitch = Mathf::Clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
    float pitch = Mathf::Asin(sinPitch);
    float yaw = 0.0f;
    float roll = 0.0f;
    // Within about 0.26 degrees of vertical both Atan2 arguments approach zero and the separate
    // angles become noise, so roll stays 0 there.
    if (Mathf::Abs(sinPitch) < 0.99999f) {
        yaw = Mathf::Atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
        roll = Mathf::Atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    } else {
        // Looking straight up or down: yaw and roll share one axis, so put it all in yaw.
        yaw = Mathf::Atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    }
    return {WrapDegrees(pitch * Mathf::Rad2Deg), WrapDegrees(yaw * Mathf::Rad2Deg),
            WrapDegrees(roll * Mathf::Rad2Deg)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    // Up cross forward gives right in this left-handed space; swapping the operands would mirror
    // the basis. The result is zero when upwards is zero or parallel to f.
    Vector3 r = Vector3::Cross(upwards, f).normalized();
    if (r.sqrMagnitude() == 0.0f) {
        // Forward parallel to up: any right vector will do; keep it stable.
        r = Vector3::Cross(Mathf::Abs(f.y) < 0.9f ? Vector3::up() : Vector3::forward(), f).normalized();
    }
    Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix with columns r, u, f, converted to a quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by s, four times the component it takes from the square root, so the
    // choice keeps s well away from zero. Looking along (0, 0, -1) gives diagonal -1, 1, -1 and
    // trace -1; the m11 branch gets s = 4 and q = (0, 1, 0, 0), a half turn about Y.
    if (trace > 0.0f) {
        float s = Mathf::Sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = Mathf::Sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = Mathf::Sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = Mathf::Sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Normalize(q);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized();
    Vector3 b = to.normalized();
    float cosine = Vector3::Dot(a, b);
    if (cosine > 0.999999f) return identity();
    // Opposite directions have a zero cross product and so no unique axis. Any perpendicular
    // works; up replaces right when a lies along X.
    if (cosine < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 axis = Vector3::Cross(a, b);
    // Cross product and 1 + cosine are in the ratio of half-angle sine to cosine, so normalizing
    // gives the rotation without trigonometry. Right to up gives (0, 0, 1, 1), then (0, 0, 0.707,
    // 0.707), 90 degrees about Z.
    return Normalize({axis.x, axis.y, axis.z, 1.0f + cosine});
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    // Differences below about 0.16 degrees count as exactly 0, which RotateTowards tests before
    // dividing.
    return dot > 0.999999f ? 0.0f : Mathf::Acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

// A t outside 0 to 1 carries on along the same arc.
Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosine = Dot(a, b);
    if (cosine < 0.0f) {
        // Take the short way round.
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    float wa = 1.0f - t;
    float wb = t;
    // Nearly equal inputs make s close to zero, so they keep the linear weights, and Normalize
    // restores the length.
    if (cosine < 0.9995f) {
        float angle = Mathf::Acos(cosine);
        float s = Mathf::Sin(angle);
        wa = Mathf::Sin((1.0f - t) * angle) / s;
        wb = Mathf::Sin(t * angle) / s;
    }
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

// Cheaper than Slerp, with no trigonometry, but the turning speed varies slightly along the way.
Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    return Normalize({a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t,
                      a.z + (sign * b.z - a.z) * t, a.w + (sign * b.w - a.w) * t});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // Turns by a fraction of the whole angle: 30 of 90 degrees gives t = 1/3. The cap at 1
    // prevents overshoot.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

} // namespace engine
