// Triangle geometry for mesh colliders: positions, texture coordinates and sub-meshes of vertex indices.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

// A mesh as the physics sees it, in object space. Triangles are numbered across the sub-meshes in order
// (sub-mesh 0's triangles first, then sub-mesh 1's ...), so a ray's triangle index leads both to the
// triangle's vertices and to its sub-mesh, which is its material slot.
struct CollisionMesh {
    std::vector<Vector3> vertices;
    // One per vertex, or empty when the mesh has no texture coordinates.
    std::vector<Vector2> uvs;
    // Three vertex indices per triangle; a trailing incomplete triangle is ignored.
    std::vector<std::vector<std::uint32_t>> subMeshes;

    int triangleCount() const;
    // The sub-mesh that holds `triangle` of the overall list, or -1 when out of range.
    int SubMeshOfTriangle(int triangle) const;
    // The vertex indices of `triangle` of the overall list; `triangle` must be in range.
    std::array<std::uint32_t, 3> TriangleIndices(int triangle) const;
    // Appends a sub-mesh and returns its index.
    int AddSubMesh(std::vector<std::uint32_t> indices);

    // A flat grid in the XZ plane, facing up and centred on the origin: cellsX by cellsZ cells of two
    // triangles each, UVs running 0 to 1 from the -X/-Z corner. Everything goes into sub-mesh 0.
    static CollisionMesh Grid(float sizeX, float sizeZ, int cellsX, int cellsZ);
};

} // namespace engine
