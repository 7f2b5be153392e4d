// A mesh under construction, in the engine's space (left-handed, Y up): vertices, and one index list per
// sub-mesh, each with the name of its material. Front faces wind clockwise seen from the front.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <string>
#include <vector>

namespace models {

using engine::Color;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

struct SubMesh {
    std::string material;
    std::vector<std::uint32_t> indices;
};

class MeshData {
public:
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    // Albedo.
    std::vector<Color> colors;
    // The baked light, one per vertex, written as the mesh's second colour set; empty when unbaked.
    std::vector<Color> light;
    std::vector<SubMesh> subMeshes;

    std::uint32_t vertexCount() const { return static_cast<std::uint32_t>(positions.size()); }
    std::size_t triangleCount() const;
    bool empty() const { return positions.empty(); }

    // The sub-mesh of a material, created on first use; sub-meshes keep their order of first use.
    SubMesh& Sub(const std::string& material);
    std::uint32_t AddVertex(Vector3 position, Vector3 normal, Vector2 uv, Color color);
    void AddTriangle(const std::string& material, std::uint32_t a, std::uint32_t b, std::uint32_t c);

    // Flat-shaded faces (their own vertices, one normal): the low-poly look.
    void AddFlatTriangle(const std::string& material, Vector3 a, Vector3 b, Vector3 c, Color color,
                         Vector2 ua = {}, Vector2 ub = {}, Vector2 uc = {});
    void AddFlatQuad(const std::string& material, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color);

    // Appends another mesh transformed by a matrix (normals by its rotation part).
    void Append(const MeshData& other, const Matrix4x4& transform);
    // Recolours every vertex.
    void Tint(Color color);
    Vector3 BoundsMin() const;
    Vector3 BoundsMax() const;
};

} // namespace models
