// A binary BVH split at the median of the longest axis; two-sided Moller-Trumbore triangle tests.
#include "tools/models/RayScene.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace models {

// Collects triangles and answers ray queries by walking a tree of bounding boxes over them.
// AddTriangle fills the list, Build sorts it into nodes, and both queries run through Trace, which
// differs between them only in whether it stops at the first hit. Build must follow the last
// AddTriangle: before it a query finds nothing, and triangles added later are not in the tree
// until it runs again.
void RayScene::AddTriangle(Vector3 a, Vector3 b, Vector3 c) {
    if (Vector3::Cross(b - a, c - a).sqrMagnitude() < 1e-12f) return;
    triangles_.push_back({a, b - a, c - a});
    centroids_.push_back((a + b + c) / 3.0f);
}

void RayScene::Build() {
    nodes_.clear();
    if (triangles_.empty()) return;
    nodes_.reserve(triangles_.size() / 2 + 1);
    BuildNode(0, static_cast<std::uint32_t>(triangles_.size()), 0);
}

// Nodes are laid out parent first, so a left child sits right after its parent and only the right
// child's index is stored. Slots are filled by index, since the recursion can move nodes_.
std::uint32_t RayScene::BuildNode(std::uint32_t first, std::uint32_t count, int depth) {
    const std::uint32_t index = static_cast<std::uint32_t>(nodes_.size());
    nodes_.push_back({});
    Vector3 lo(1e30f, 1e30f, 1e30f), hi(-1e30f, -1e30f, -1e30f);
    for (std::uint32_t i = first; i < first + count; ++i) {
        const Triangle& t = triangles_[i];
        for (const Vector3& p : {t.a, t.a + t.e1, t.a + t.e2}) {
            lo = Vector3::Min(lo, p);
            hi = Vector3::Max(hi, p);
        }
    }
    if (count <= 4 || depth > 40) {
        nodes_[index] = {lo, hi, first, count};
        return index;
    }
    const Vector3 extent = hi - lo;
    const int axis = extent.x > extent.y ? (extent.x > extent.z ? 0 : 2) : (extent.y > extent.z ? 1 : 2);
    std::vector<std::uint32_t> order(count);
    std::iota(order.begin(), order.end(), first);
    const std::uint32_t half = count / 2;
    // Halving by count, not by position, splits even triangles with the same centroid: 9 become 4
    // and 5. Breaking ties by index makes the choice of halves definite.
    std::nth_element(order.begin(), order.begin() + half, order.end(), [&](std::uint32_t x, std::uint32_t y) {
        const float cx = centroids_[x][axis], cy = centroids_[y][axis];
        return cx < cy || (cx == cy && x < y);
    });
    std::vector<Triangle> tris(count);
    std::vector<Vector3> cents(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        tris[i] = triangles_[order[i]];
        cents[i] = centroids_[order[i]];
    }
    // Centroids move with their triangles, as deeper levels look both up by the same index.
    std::copy(tris.begin(), tris.end(), triangles_.begin() + first);
    std::copy(cents.begin(), cents.end(), centroids_.begin() + first);
    BuildNode(first, half, depth + 1);
    const std::uint32_t right = BuildNode(first + half, count - half, depth + 1);
    nodes_[index] = {lo, hi, right, 0};
    return index;
}

template <bool AnyHit>
bool RayScene::Trace(Vector3 origin, Vector3 direction, float maxDistance, RayHit* hit) const {
    if (nodes_.empty()) return false;
    // A zero component becomes 1e-20, so an origin lying on a box plane gives 0 times 1e20, which
    // is 0, instead of the NaN of 0 times infinity.
    const Vector3 inv(1.0f / (direction.x != 0.0f ? direction.x : 1e-20f),
                      1.0f / (direction.y != 0.0f ? direction.y : 1e-20f),
                      1.0f / (direction.z != 0.0f ? direction.z : 1e-20f));
    float best = maxDistance;
    bool found = false;
    // An inner node takes one entry off and puts two on, so depth 40 needs at most 42.
    std::uint32_t stack[96];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const BvhNode& node = nodes_[stack[--top]];
        // Boxes behind the origin or beyond the nearest hit so far are skipped.
        float t0 = 0.0f, t1 = best;
        bool miss = false;
        for (int k = 0; k < 3 && !miss; ++k) {
            float ta = (node.lo[k] - origin[k]) * inv[k], tb = (node.hi[k] - origin[k]) * inv[k];
            if (ta > tb) std::swap(ta, tb);
            t0 = std::max(t0, ta);
            t1 = std::min(t1, tb);
            miss = t0 > t1;
        }
        if (miss) continue;
        if (node.count == 0) {
            const std::uint32_t left = static_cast<std::uint32_t>(&node - nodes_.data()) + 1;
            if (top + 2 <= 96) {
                stack[top++] = node.first;
                stack[top++] = left;
            }
            continue;
        }
        for (std::uint32_t i = node.first; i < node.first + node.count; ++i) {
            const Triangle& tri = triangles_[i];
            const Vector3 p = Vector3::Cross(direction, tri.e2);
            const float det = Vector3::Dot(tri.e1, p);
            if (std::fabs(det) < 1e-12f) continue;
            const float invDet = 1.0f / det;
            const Vector3 s = origin - tri.a;
            const float u = Vector3::Dot(s, p) * invDet;
            if (u < 0.0f || u > 1.0f) continue;
            const Vector3 q = Vector3::Cross(s, tri.e1);
            const float v = Vector3::Dot(direction, q) * invDet;
            if (v < 0.0f || u + v > 1.0f) continue;
            const float t = Vector3::Dot(tri.e2, q) * invDet;
            if (t < 0.0f || t > best) continue;
            // Returning before hit is written is what lets Linecast pass nullptr.
            if constexpr (AnyHit) return true;
            best = t;
            found = true;
            hit->distance = t;
            hit->normal = Vector3::Cross(tri.e1, tri.e2).normalized();
        }
    }
    return found;
}

bool RayScene::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RayHit& hit) const {
    return Trace<false>(origin, direction, maxDistance, &hit);
}

// Distances run from 0 to the segment's length, both ends included; a segment of no length hits
// nothing, which also avoids dividing by zero.
bool RayScene::Linecast(Vector3 from, Vector3 to) const {
    const Vector3 d = to - from;
    const float length = d.magnitude();
    if (length <= 0.0f) return false;
    return Trace<true>(from, d / length, length, nullptr);
}

} // namespace models
