// Splitting large sub-meshes into a grid of chunks over their two widest axes.
#include "engine/render/MeshChunks.h"

#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Regroups a mesh's triangles into chunks, each a contiguous run of one index list with its own
// bounds. Build walks the sub-meshes in order and sends small ones here whole; AddSplit first
// sorts a large one's triangles into grid buckets and then passes each filled bucket here as well.
// Chunks are appended, so those of one sub-mesh stay together and firstChunk can describe them by
// their start alone. The indices must lie within the mesh's vertex list.
void AddWhole(const Mesh& mesh, int subMesh, const std::vector<int>& triangles, MeshChunks& out) {
    MeshChunk chunk;
    chunk.subMesh = subMesh;
    chunk.firstIndex = static_cast<int>(out.indices.size());
    chunk.indexCount = static_cast<int>(triangles.size());
    const auto& v = mesh.vertices();
    bool first = true;
    for (int index : triangles) {
        out.indices.push_back(static_cast<unsigned>(index));
        const Vector3 p = v[static_cast<std::size_t>(index)];
        if (first)
            chunk.bounds = Bounds(p, Vector3::zero());
        else
            chunk.bounds.Encapsulate(p);
        first = false;
    }
    out.chunks.push_back(chunk);
}

// A triangle goes to the one cell that holds its centroid and is never cut. The chunk's bounds
// come from its full corners, so neighbouring chunks may overlap.
void AddSplit(const Mesh& mesh, int subMesh, const std::vector<int>& triangles, MeshChunks& out) {
    const auto& v = mesh.vertices();
    const std::size_t triangleCount = triangles.size() / 3;
    std::vector<Vector3> centroids(triangleCount);
    Bounds area;
    for (std::size_t t = 0; t < triangleCount; ++t) {
        centroids[t] = (v[static_cast<std::size_t>(triangles[t * 3])] +
                        v[static_cast<std::size_t>(triangles[t * 3 + 1])] +
                        v[static_cast<std::size_t>(triangles[t * 3 + 2])]) /
                       3.0f;
        if (t == 0)
            area = Bounds(centroids[t], Vector3::zero());
        else
            area.Encapsulate(centroids[t]);
    }
    // The grid spans the two widest axes, with cells as square as the extents allow.
    Vector3 size = area.size();
    int axes[3] = {0, 1, 2};
    // Widest axis first: a size of (200, 10, 80) gives the order 0, 2, 1.
    std::sort(axes, axes + 3, [&](int a, int b) { return size[a] > size[b]; });
    const int a0 = axes[0], a1 = axes[1];
    // For 10000 triangles this is 4.88, rounded up to 5 cells. With extents 200 and 80 the ratio
    // is 2.5, so n0 is the root of 12.5 rounded to 4 and n1 is 5 / 4 rounded up to 2: a grid of 8.
    const float cells = std::ceil(static_cast<float>(triangleCount) / MeshChunks::TrianglesPerChunk);
    // When the second axis is flat, the ratio makes n0 equal to cells and n1 equal to 1, a single
    // row, with no division by zero.
    const float ratio = size[a1] > 1e-6f ? size[a0] / size[a1] : cells;
    int n0 = Mathf::Max(1, Mathf::RoundToInt(std::sqrt(cells * ratio)));
    // A very long strip would otherwise get more columns than cells: a ratio of 100 with 5 cells
    // gives 22, cut to 5.
    n0 = Mathf::Min(n0, static_cast<int>(cells));
    const int n1 = Mathf::Max(1, static_cast<int>(std::ceil(cells / static_cast<float>(n0))));
    const Vector3 lo = area.min();
    auto cellOf = [&](Vector3 c) {
        int i0 =
            size[a0] > 1e-6f ? static_cast<int>((c[a0] - lo[a0]) / size[a0] * static_cast<float>(n0)) : 0;
        int i1 =
            size[a1] > 1e-6f ? static_cast<int>((c[a1] - lo[a1]) / size[a1] * static_cast<float>(n1)) : 0;
        // A centroid on the upper edge computes to n0 or n1, one past the last cell, and the clamp
        // brings it back in.
        return Mathf::Clamp(i0, 0, n0 - 1) + Mathf::Clamp(i1, 0, n1 - 1) * n0;
    };
    std::vector<std::vector<int>> buckets(static_cast<std::size_t>(n0 * n1));
    for (std::size_t t = 0; t < triangleCount; ++t) {
        auto& bucket = buckets[static_cast<std::size_t>(cellOf(centroids[t]))];
        // The three indices move together in their order, which keeps the winding.
        bucket.insert(bucket.end(), triangles.begin() + static_cast<std::ptrdiff_t>(t * 3),
                      triangles.begin() + static_cast<std::ptrdiff_t>(t * 3 + 3));
    }
    for (const auto& bucket : buckets)
        if (!bucket.empty()) AddWhole(mesh, subMesh, bucket, out);
}

} // namespace

MeshChunks MeshChunks::Build(const Mesh& mesh) {
    MeshChunks out;
    Build(mesh, out);
    return out;
}

void MeshChunks::Build(const Mesh& mesh, MeshChunks& out) {
    out.indices.clear();
    out.chunks.clear();
    out.firstChunk.clear();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        // Recorded before the empty check, so an empty sub-mesh still has its entry, with an empty
        // range. Sub-meshes of one, no and three chunks give 0, 1, 1 and the closing 4.
        out.firstChunk.push_back(static_cast<int>(out.chunks.size()));
        const auto& triangles = mesh.GetTriangles(s);
        if (triangles.empty()) continue;
        if (static_cast<int>(triangles.size() / 3) > SplitAbove)
            AddSplit(mesh, s, triangles, out);
        else
            AddWhole(mesh, s, triangles, out);
    }
    // The closing entry gives the last sub-mesh its end.
    out.firstChunk.push_back(static_cast<int>(out.chunks.size()));
}

} // namespace engine
