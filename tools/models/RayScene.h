// Ray and line tests against a scene's triangles (a bounding volume hierarchy), for the lighting bake.
#pragma once

#include "engine/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace models {

using engine::Vector3;

struct RayHit {
    float distance = 0.0f;
    // The triangle's front-face normal (clockwise winding in the engine's space).
    Vector3 normal;
};

class RayScene {
public:
    void AddTriangle(Vector3 a, Vector3 b, Vector3 c);
    void Build();
    std::size_t triangleCount() const { return triangles_.size(); }

    // Both faces count. `direction` must be unit length.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RayHit& hit) const;
    // True when anything lies on the segment from `from` to `to`.
    bool Linecast(Vector3 from, Vector3 to) const;

private:
    struct Triangle {
        Vector3 a, e1, e2;
    };
    struct BvhNode {
        Vector3 lo, hi;
        std::uint32_t first = 0, count = 0; // leaf: triangle range; inner: count 0, first = right child
    };
    template <bool AnyHit>
    bool Trace(Vector3 origin, Vector3 direction, float maxDistance, RayHit* hit) const;
    std::uint32_t BuildNode(std::uint32_t first, std::uint32_t count, int depth);

    std::vector<Triangle> triangles_;
    std::vector<Vector3> centroids_;
    std::vector<BvhNode> nodes_;
};

} // namespace models
