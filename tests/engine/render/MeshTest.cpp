// Meshes: bounds, normals against the primitives' own, triangle checks, and the culling chunks.
#include "engine/render/Mesh.h"

#include "engine/render/Primitives.h"
#include "tests/engine/platform/LogCapture.h"

#include <gtest/gtest.h>
#include <numeric>

namespace engine {
namespace {

TEST(MeshTest, RecalculatedNormalsAgreeWithEveryPrimitivesOwnFronts) {
    for (const auto& mesh :
         {Primitives::Cube(2), Primitives::Quad(), Primitives::Plane(4, 3), Primitives::Sphere()}) {
        // RecalculateNormals overwrites the normals, so it runs on a copy and the primitive keeps
        // its own for comparison.
        Mesh copy(*mesh);
        copy.RecalculateNormals();
        for (int i = 0; i < mesh->vertexCount(); ++i) {
            const std::size_t v = static_cast<std::size_t>(i);
            // Vertices of the sphere's poles touch only flat triangles and get no normal.
            if (copy.normals()[v] == Vector3::zero()) continue;
            // A dot product above 0.7 allows about 45 degrees between the two, enough for
            // smoothing differences. A triangle wound the wrong way round would give a negative
            // value.
            EXPECT_GT(Vector3::Dot(copy.normals()[v], mesh->normals()[v]), 0.7f)
                << mesh->name << " vertex " << i;
        }
    }
}

TEST(MeshTest, BoundsFollowTheVertices) {
    Mesh mesh;
    mesh.setVertices({{-1, 0, 2}, {3, -4, 2}, {0, 1, 5}});
    EXPECT_EQ(mesh.bounds().min(), Vector3(-1, -4, 2));
    EXPECT_EQ(mesh.bounds().max(), Vector3(3, 1, 5));
    const Bounds turned =
        mesh.bounds().Transformed(Matrix4x4::TRS({10, 0, 0}, Quaternion::Euler(0, 90, 0), {2, 2, 2}));
    // The box measures (4, 5, 3). Scaling doubles it to (8, 10, 6), and the quarter turn about y
    // swaps x and z, giving (6, 10, 8). The translation moves the centre only.
    EXPECT_EQ(turned.size(), Vector3(6, 10, 8));
    mesh.Clear();
    // Clearing must reset the bounds as well, or they would describe vertices that are gone.
    EXPECT_EQ(mesh.bounds().size(), Vector3::zero());
}

TEST(MeshTest, RefusesTrianglesThatPointOutsideTheVertices) {
    Mesh mesh;
    mesh.setVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    testing::LogCapture log;
    // Index 3 is one past the last of three vertices, and the next call's two indices do not make
    // a whole triangle. Each refusal logs one error and leaves the mesh without triangles.
    EXPECT_FALSE(mesh.SetTriangles({0, 1, 3}, 0));
    EXPECT_FALSE(mesh.SetTriangles({0, 1}, 0));
    EXPECT_EQ(log.errors.size(), 2u);
    // Setting submesh 1 first creates an empty submesh 0 before it, so the count is 2 while the
    // combined list holds only these three indices.
    EXPECT_TRUE(mesh.SetTriangles({0, 1, 2}, 1));
    EXPECT_EQ(mesh.subMeshCount(), 2);
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2}));
}

TEST(MeshTest, LargeMeshesSplitIntoChunksThatKeepEveryTriangleOnce) {
    auto track = Primitives::Plane(400, 80); // 12,800 triangles
    auto small = Primitives::Cube();
    const MeshChunks& chunks = track->chunks();
    EXPECT_GE(chunks.chunks.size(), 4u);
    EXPECT_EQ(chunks.indices.size(), track->GetTriangles(0).size());
    // Counts how often each vertex is used, before and after splitting. Chunks may reorder the
    // triangles, so the index lists cannot be compared directly, but a lost or repeated triangle
    // would change the counts.
    std::vector<int> counted(static_cast<std::size_t>(track->vertexCount()), 0);
    std::vector<int> original(static_cast<std::size_t>(track->vertexCount()), 0);
    for (unsigned index : chunks.indices)
        ++counted[index];
    for (int index : track->GetTriangles(0))
        ++original[static_cast<std::size_t>(index)];
    EXPECT_EQ(counted, original);
    for (const MeshChunk& chunk : chunks.chunks) {
        // No chunk may span the plane's full width of 400, otherwise the split would be of no use
        // for culling.
        EXPECT_LT(chunk.bounds.size().x, 400.0f);
        Bounds loose = chunk.bounds;
        // A little slack, so that rounding does not push a vertex lying on the box's face outside
        // it.
        loose.Expand(1e-3f);
        for (int i = chunk.firstIndex; i < chunk.firstIndex + chunk.indexCount; ++i)
            EXPECT_TRUE(loose.Contains(track->vertices()[chunks.indices[static_cast<std::size_t>(i)]]));
    }
    EXPECT_EQ(small->chunks().chunks.size(), 1u);
    // Edits rebuild them.
    track->setTriangles({0, 1, 2});
    // One triangle is left, so stale chunks would still show four or more. The reference taken at
    // the start belongs to the old split and is not used after this edit.
    EXPECT_EQ(track->chunks().chunks.size(), 1u);
}

TEST(MeshTest, VerticesRewrittenInPlaceKeepTheLayoutAndNameTheirRange) {
    auto quads = Primitives::Plane(2, 1); // a small mesh, drawn whole
    // Remembered, along with the triangles, before any vertex is rewritten. The chunks are also
    // built beforehand, so the update meets a mesh whose chunks already exist.
    const std::uint64_t layout = quads->contentVersion();
    const std::vector<int> triangles = quads->triangles();
    (void)quads->chunks();
    const Vector3 moved[2] = {{5, 0, 5}, {6, 0, 5}};
    const Vector3 up[2] = {Vector3::up(), Vector3::up()};
    const Vector2 uv[2] = {};
    const Color clear[2] = {};
    // This writes vertices 2 and 3, the next call vertex 1. The two ranges, [2, 4) and [1, 2), are
    // merged into [1, 4), with the end exclusive.
    quads->UpdateVertices(2, moved, up, uv, clear);
    quads->UpdateVertices(1, std::span(moved, 1), std::span(up, 1), std::span(uv, 1), std::span(clear, 1));
    EXPECT_EQ(quads->contentVersion(), layout) << "the triangles and the culling chunks stay";
    EXPECT_EQ(quads->triangles(), triangles);
    EXPECT_EQ(quads->vertices()[3], Vector3(6, 0, 5));
    const Mesh::VertexRange taken = quads->TakeChangedVertices();
    EXPECT_EQ(taken.first, 1);
    EXPECT_EQ(taken.end, 4);
    EXPECT_TRUE(quads->TakeChangedVertices().empty()) << "a range is taken once";
    // The chunk of a mesh drawn whole follows the bounds its owner sets.
    quads->setBounds(Bounds({5, 0, 5}, {2, 0, 2}));
    EXPECT_EQ(quads->chunks().chunks[0].bounds.center, Vector3(5, 0, 5));

    testing::LogCapture log;
    // Two vertices starting at the last one would run one past the end. The whole call is refused,
    // so even the vertex that would fit is not marked as changed.
    quads->UpdateVertices(quads->vertexCount() - 1, moved, up, uv, clear);
    EXPECT_EQ(log.errors.size(), 1u) << "past the end is refused";
    EXPECT_TRUE(quads->TakeChangedVertices().empty());
}

} // namespace
} // namespace engine
