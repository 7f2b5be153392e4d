// Triangle numbering across sub-meshes, and the grid builder.
#include "engine/physics/CollisionMesh.h"

namespace engine {

// Maps one running triangle number onto a list of sub-meshes, and builds flat grids. Counting and
// lookup walk the sub-meshes in the same order and divide each index count by three, so they agree
// on the numbering and skip a trailing partial triangle. Nothing is cached, so a change to
// subMeshes shows in the next call.
int CollisionMesh::triangleCount() const {
    int count = 0;
    for (const auto& indices : subMeshes)
        count += static_cast<int>(indices.size() / 3);
    return count;
}

int CollisionMesh::SubMeshOfTriangle(int triangle) const {
    if (triangle < 0) return -1;
    int first = 0;
    for (std::size_t sub = 0; sub < subMeshes.size(); ++sub) {
        int count = static_cast<int>(subMeshes[sub].size() / 3);
        // With sub-meshes of 2 and 3 triangles, triangle 3 fails 3 < 2, first becomes 2, and 3 < 5
        // picks sub-mesh 1.
        if (triangle < first + count) return static_cast<int>(sub);
        first += count;
    }
    return -1;
}

std::array<std::uint32_t, 3> CollisionMesh::TriangleIndices(int triangle) const {
    for (const auto& indices : subMeshes) {
        int count = static_cast<int>(indices.size() / 3);
        if (triangle < count) {
            auto at = static_cast<std::size_t>(triangle) * 3;
            return {indices[at], indices[at + 1], indices[at + 2]};
        }
        // Makes the number relative to the next sub-mesh, so it can index that list directly.
        triangle -= count;
    }
    return {0, 0, 0};
}

int CollisionMesh::AddSubMesh(std::vector<std::uint32_t> indices) {
    subMeshes.push_back(std::move(indices));
    return static_cast<int>(subMeshes.size()) - 1;
}

CollisionMesh CollisionMesh::Grid(float sizeX, float sizeZ, int cellsX, int cellsZ) {
    CollisionMesh mesh;
    // At least one cell each way keeps the divisions for u and v away from zero.
    cellsX = cellsX < 1 ? 1 : cellsX;
    cellsZ = cellsZ < 1 ? 1 : cellsZ;
    const auto columns = static_cast<std::uint32_t>(cellsX + 1);
    for (int z = 0; z <= cellsZ; ++z) {
        for (int x = 0; x <= cellsX; ++x) {
            float u = static_cast<float>(x) / static_cast<float>(cellsX);
            float v = static_cast<float>(z) / static_cast<float>(cellsZ);
            mesh.vertices.push_back({(u - 0.5f) * sizeX, 0.0f, (v - 0.5f) * sizeZ});
            mesh.uvs.push_back({u, v});
        }
    }
    std::vector<std::uint32_t> indices;
    indices.reserve(static_cast<std::size_t>(cellsX) * static_cast<std::size_t>(cellsZ) * 6);
    for (std::uint32_t z = 0; z < static_cast<std::uint32_t>(cellsZ); ++z) {
        for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(cellsX); ++x) {
            // With cellsX = 2 a row has 3 vertices, so cell x = 1, z = 0 uses vertices 1, 2, 4 and
            // 5.
            std::uint32_t corner = z * columns + x;
            // Clockwise seen from above, so the faces point up.
            indices.insert(indices.end(), {corner, corner + columns, corner + 1});
            indices.insert(indices.end(), {corner + 1, corner + columns, corner + columns + 1});
        }
    }
    mesh.subMeshes.push_back(std::move(indices));
    return mesh;
}

} // namespace engine
