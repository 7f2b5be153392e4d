// Frustum planes from a view-projection matrix (Gribb and Hartmann) and box tests.
#include "engine/render/Frustum.h"

namespace engine {

// A point p is inside the clip volume when -w <= x, y, z <= w holds for its clip coordinates, and
// each coordinate is a matrix row dotted with (p, 1). Adding a row to the last one, or subtracting
// it, turns each bound into a plane.
Frustum Frustum::FromMatrix(const Matrix4x4& m) {
    auto row = [&m](int r) { return Vector4(m(r, 0), m(r, 1), m(r, 2), m(r, 3)); };
    const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    Frustum f;
    f.planes[0] = r3 + r0;
    f.planes[1] = r3 - r0;
    f.planes[2] = r3 + r1;
    f.planes[3] = r3 - r1;
    f.planes[4] = r3 + r2;
    f.planes[5] = r3 - r2;
    for (Vector4& p : f.planes) {
        float length = Vector3(p.x, p.y, p.z).magnitude();
        // A zero normal is left unscaled to avoid dividing by zero.
        if (length > 0.0f) p = p * (1.0f / length);
    }
    return f;
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const Vector4& p : planes) {
        // Furthest the box extends along the normal: extents (2, 1, 1) against normal (1, 0, 0)
        // give 2.
        const float reach = Mathf::Abs(p.x) * box.extents.x + Mathf::Abs(p.y) * box.extents.y +
                            Mathf::Abs(p.z) * box.extents.z;
        const float distance = p.x * box.center.x + p.y * box.center.y + p.z * box.center.z + p.w;
        if (distance + reach < 0.0f) return false;
    }
    return true;
}

} // namespace engine
