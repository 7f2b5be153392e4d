// A mesh's triangles regrouped into spatial chunks, so that a camera draws only the parts of a large
// mesh (a track) it can see. Each sub-mesh is one run of chunks in the index list; small sub-meshes are
// one chunk.
#pragma once

#include "engine/math/Bounds.h"

#include <vector>

namespace engine {

class Mesh;

struct MeshChunk {
    int subMesh = 0;
    int firstIndex = 0; // into MeshChunks::indices
    int indexCount = 0;
    Bounds bounds; // mesh-local
};

struct MeshChunks {
    // Sub-meshes with more triangles than this are split.
    static constexpr int SplitAbove = 4096;
    // Roughly this many triangles end up in a chunk.
    static constexpr int TrianglesPerChunk = 2048;

    std::vector<unsigned> indices;
    std::vector<MeshChunk> chunks;
    // chunks of sub-mesh s: [firstChunk[s], firstChunk[s + 1]).
    std::vector<int> firstChunk;

    static MeshChunks Build(const Mesh& mesh);
    // The same into `out`, reusing its storage (meshes that change every frame).
    static void Build(const Mesh& mesh, MeshChunks& out);
};

} // namespace engine
