// The six planes of a view-projection volume, for testing boxes against what a camera sees.
#pragma once

#include "engine/math/Bounds.h"

namespace engine {

struct Frustum {
    // Plane i: normal (x, y, z) and offset w; inside where dot(n, p) + w >= 0.
    Vector4 planes[6];

    static Frustum FromMatrix(const Matrix4x4& viewProjection);
    // False only when the box lies wholly outside one plane.
    bool Intersects(const Bounds& box) const;
};

} // namespace engine
