// Axis-aligned bounding box by centre and half-size (mesh, renderer and culling bounds).
#pragma once

#include "engine/math/Matrix4x4.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents; // half the size on each axis

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 aCenter, Vector3 size) : center(aCenter), extents(size * 0.5f) {}
    static Bounds FromMinMax(Vector3 minimum, Vector3 maximum) {
        return Bounds((minimum + maximum) * 0.5f, maximum - minimum);
    }

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }

    // Grows the box to hold the point (or the other box).
    void Encapsulate(Vector3 point) {
        *this = FromMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
    }
    void Encapsulate(const Bounds& other) {
        *this = FromMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
    }
    void Expand(float amount) { extents += Vector3::one() * (amount * 0.5f); }
    bool Contains(Vector3 point) const {
        Vector3 lo = min(), hi = max();
        return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
               point.z <= hi.z;
    }
    bool Intersects(const Bounds& other) const {
        Vector3 d = center - other.center;
        Vector3 e = extents + other.extents;
        return Mathf::Abs(d.x) <= e.x && Mathf::Abs(d.y) <= e.y && Mathf::Abs(d.z) <= e.z;
    }
    // The box around this box carried through an affine matrix (world bounds of a local box).
    Bounds Transformed(const Matrix4x4& matrix) const {
        Vector3 c = matrix.MultiplyPoint3x4(center);
        Vector3 e;
        for (int row = 0; row < 3; ++row)
            e[row] = Mathf::Abs(matrix(row, 0)) * extents.x + Mathf::Abs(matrix(row, 1)) * extents.y +
                     Mathf::Abs(matrix(row, 2)) * extents.z;
        Bounds result;
        result.center = c;
        result.extents = e;
        return result;
    }
};

inline bool operator==(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
}

} // namespace engine
