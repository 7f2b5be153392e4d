// Mesh building blocks shared by every generated model.
#include "tools/models/MeshData.h"

#include <limits>

namespace models {

// Grows a mesh from single vertices, flat faces or whole other meshes. Every vertex adds one entry
// to each of positions, normals, uvs and colors, so one index serves all four; light is not filled
// here. Triangles go into the index list of their material, which Sub finds or creates. The face
// helpers compute a normal, add their own vertices and then index them, so vertices must be added
// before the triangles that use them.
std::size_t MeshData::triangleCount() const {
    std::size_t n = 0;
    for (const SubMesh& s : subMeshes)
        n += s.indices.size() / 3;
    return n;
}

// The reference is only good until another material is added, because growing the vector may move
// the sub-meshes.
SubMesh& MeshData::Sub(const std::string& material) {
    for (SubMesh& s : subMeshes)
        if (s.material == material) return s;
    subMeshes.push_back({material, {}});
    return subMeshes.back();
}

std::uint32_t MeshData::AddVertex(Vector3 position, Vector3 normal, Vector2 uv, Color color) {
    positions.push_back(position);
    normals.push_back(normal);
    uvs.push_back(uv);
    colors.push_back(color);
    return vertexCount() - 1;
}

void MeshData::AddTriangle(const std::string& material, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    SubMesh& s = Sub(material);
    s.indices.insert(s.indices.end(), {a, b, c});
}

void MeshData::AddFlatTriangle(const std::string& material, Vector3 a, Vector3 b, Vector3 c, Color color,
                               Vector2 ua, Vector2 ub, Vector2 uc) {
    // Clockwise front faces in a left-handed space: the normal is (b - a) x (c - a).
    const Vector3 n = Vector3::Cross(b - a, c - a).normalized();
    // Checked before any vertex is added, so a triangle without area leaves nothing behind.
    if (n.sqrMagnitude() == 0.0f) return;
    const std::uint32_t i = AddVertex(a, n, ua, color);
    AddVertex(b, n, ub, color);
    AddVertex(c, n, uc, color);
    AddTriangle(material, i, i + 1, i + 2);
}

// Takes the corners in order around the face and splits it along a to c. The normal averages those
// of both halves, so a slightly bent quad is still shaded as one face, and a quad with one
// collapsed half keeps the normal of the other.
void MeshData::AddFlatQuad(const std::string& material, Vector3 a, Vector3 b, Vector3 c, Vector3 d,
                           Color color) {
    const Vector3 n = Vector3::Cross(b - a, c - a).normalized();
    const Vector3 n2 = Vector3::Cross(c - a, d - a).normalized();
    const Vector3 normal = (n + n2).normalized();
    if (normal.sqrMagnitude() == 0.0f) return;
    const std::uint32_t i = AddVertex(a, normal, {0, 0}, color);
    AddVertex(b, normal, {0, 1}, color);
    AddVertex(c, normal, {1, 1}, color);
    AddVertex(d, normal, {1, 0}, color);
    AddTriangle(material, i, i + 1, i + 2);
    AddTriangle(material, i, i + 2, i + 3);
}

// other must be a different mesh, because its arrays are read while these grow.
void MeshData::Append(const MeshData& other, const Matrix4x4& transform) {
    // Taken before any vertex is added: the other mesh's index 0 becomes this one.
    const std::uint32_t base = vertexCount();
    // A mirroring transform flips the winding; keep front faces in front.
    const Vector3 ex = transform.MultiplyVector({1, 0, 0}), ey = transform.MultiplyVector({0, 1, 0}),
                  ez = transform.MultiplyVector({0, 0, 1});
    // The sign of the triple product tells whether the axes changed handedness. A scale of (-1, 1,
    // 1) gives -1 and counts as mirrored; (-1, -1, 1) gives 1, a mere half turn, and does not.
    const bool mirrored = Vector3::Dot(Vector3::Cross(ex, ey), ez) < 0.0f;
    // The inverse transpose keeps normals perpendicular to their faces under uneven scaling, where
    // the plain matrix would tilt them. The transform must therefore be invertible, with no axis
    // scaled to zero.
    const Matrix4x4 normalMatrix = transform.inverse().transpose();
    for (std::uint32_t i = 0; i < other.vertexCount(); ++i) {
        positions.push_back(transform.MultiplyPoint3x4(other.positions[i]));
        normals.push_back(normalMatrix.MultiplyVector(other.normals[i]).normalized());
        uvs.push_back(other.uvs[i]);
        colors.push_back(other.colors[i]);
    }
    for (const SubMesh& s : other.subMeshes) {
        SubMesh& target = Sub(s.material);
        for (std::size_t k = 0; k + 2 < s.indices.size(); k += 3) {
            const std::uint32_t a = s.indices[k] + base, b = s.indices[k + 1] + base,
                                c = s.indices[k + 2] + base;
            if (mirrored)
                target.indices.insert(target.indices.end(), {a, c, b});
            else
                target.indices.insert(target.indices.end(), {a, b, c});
        }
    }
}

void MeshData::Tint(Color color) {
    for (Color& c : colors)
        c = color;
}

Vector3 MeshData::BoundsMin() const {
    // Starts from the largest float so that the first point replaces it; an empty mesh returns
    // zero instead.
    Vector3 m(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
              std::numeric_limits<float>::max());
    for (const Vector3& p : positions)
        m = Vector3::Min(m, p);
    return positions.empty() ? Vector3::zero() : m;
}

Vector3 MeshData::BoundsMax() const {
    // Starts from the negated maximum, since numeric_limits::min() would be the smallest positive
    // float.
    Vector3 m(-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
              -std::numeric_limits<float>::max());
    for (const Vector3& p : positions)
        m = Vector3::Max(m, p);
    return positions.empty() ? Vector3::zero() : m;
}

} // namespace models
