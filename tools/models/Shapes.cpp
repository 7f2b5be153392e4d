// Low-poly primitives: every face gets its own vertices so the lighting bake gives each facet its tone.
#include "tools/models/Shapes.h"

#include <array>
#include <cmath>
#include <map>
#include <tuple>

namespace models {

// Builds boxes, wedges, prisms and spheres as flat-coloured triangles. Each builder moves its
// corners through the transform first, then hands every face to AddFaceOutward with a transformed
// point from within the solid. That point alone decides which way a face turns, so corner lists
// need only run round the outline, and mirroring transforms still give outward faces.
Matrix4x4 Place(Vector3 position, Vector3 eulerDegrees, Vector3 scale) {
    return Matrix4x4::TRS(position, Quaternion::Euler(eulerDegrees), scale);
}

// Sums the cross products of a fan from corner 0, which gives the face's normal, and compares it
// with the direction from inside to the face's centre. A negative product means the winding faces
// inwards, so the last two corners of each triangle are swapped. Fewer than three corners add
// nothing.
void AddFaceOutward(MeshData& mesh, const std::string& material, const std::vector<Vector3>& corners,
                    Vector3 inside, Color color) {
    if (corners.size() < 3) return;
    Vector3 centre;
    for (const Vector3& c : corners)
        centre += c;
    centre /= static_cast<float>(corners.size());
    Vector3 normal;
    for (std::size_t i = 1; i + 1 < corners.size(); ++i)
        normal += Vector3::Cross(corners[i] - corners[0], corners[i + 1] - corners[0]);
    const bool flip = Vector3::Dot(normal, centre - inside) < 0.0f;
    for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
        if (flip)
            mesh.AddFlatTriangle(material, corners[0], corners[i + 1], corners[i], color);
        else
            mesh.AddFlatTriangle(material, corners[0], corners[i], corners[i + 1], color);
    }
}

void AddBox(MeshData& mesh, const std::string& material, const Matrix4x4& transform, Vector3 size,
            Color color) {
    const Vector3 h = size * 0.5f;
    std::array<Vector3, 8> c;
    // Bits 0, 1 and 2 of the index choose the positive side in x, y and z: corner 5 is +x, -y, +z.
    for (int i = 0; i < 8; ++i)
        c[static_cast<std::size_t>(i)] =
            transform.MultiplyPoint3x4({(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
    const Vector3 inside = transform.MultiplyPoint3x4(Vector3::zero());
    // Each row walks round the face, 0 1 3 2 and not 0 1 2 3, which would cross over itself.
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                             {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& f : faces)
        AddFaceOutward(mesh, material, {c[f[0]], c[f[1]], c[f[2]], c[f[3]]}, inside, color);
}

void AddWedge(MeshData& mesh, const std::string& material, const Matrix4x4& transform, Vector3 size,
              Color color) {
    const Vector3 h = size * 0.5f;
    auto p = [&](float x, float y, float z) { return transform.MultiplyPoint3x4({x, y, z}); };
    const Vector3 a = p(-h.x, -h.y, -h.z), b = p(h.x, -h.y, -h.z), c = p(h.x, -h.y, h.z),
                  d = p(-h.x, -h.y, h.z);
    const Vector3 e = p(-h.x, h.y, -h.z), f = p(h.x, h.y, -h.z);
    // The box's centre lies on the slope itself and could not tell its two sides apart, so the
    // point is moved down and towards the tall end.
    const Vector3 inside = p(0, -h.y * 0.5f, -h.z * 0.4f);
    AddFaceOutward(mesh, material, {a, b, c, d}, inside, color);
    AddFaceOutward(mesh, material, {a, b, f, e}, inside, color);
    AddFaceOutward(mesh, material, {e, f, c, d}, inside, color);
    AddFaceOutward(mesh, material, {a, e, d}, inside, color);
    AddFaceOutward(mesh, material, {b, f, c}, inside, color);
}

void AddPrism(MeshData& mesh, const std::string& material, const Matrix4x4& transform, int sides,
              float rBottom, float rTop, float height, Color color, bool caps) {
    std::vector<Vector3> bottom, top;
    for (int i = 0; i < sides; ++i) {
        // The half step turns a flat side to the axes: with 4 sides the corners fall at 45, 135,
        // 225 and 315 degrees.
        const float a = 6.2831853f * (static_cast<float>(i) + 0.5f) / static_cast<float>(sides);
        bottom.push_back(transform.MultiplyPoint3x4({rBottom * std::cos(a), 0.0f, rBottom * std::sin(a)}));
        top.push_back(transform.MultiplyPoint3x4({rTop * std::cos(a), height, rTop * std::sin(a)}));
    }
    const Vector3 inside = transform.MultiplyPoint3x4({0.0f, height * 0.5f, 0.0f});
    const Vector3 apex = transform.MultiplyPoint3x4({0.0f, height, 0.0f});
    for (int i = 0; i < sides; ++i) {
        const auto j = static_cast<std::size_t>((i + 1) % sides), k = static_cast<std::size_t>(i);
        // A cone gets triangles to one apex, as quads would have two equal top corners and a
        // triangle without area.
        if (rTop <= 0.0f)
            AddFaceOutward(mesh, material, {bottom[k], bottom[j], apex}, inside, color);
        else
            AddFaceOutward(mesh, material, {bottom[k], bottom[j], top[j], top[k]}, inside, color);
    }
    if (!caps) return;
    if (rTop > 0.0f) AddFaceOutward(mesh, material, top, inside, color);
    if (rBottom > 0.0f) AddFaceOutward(mesh, material, bottom, inside, color);
}

namespace {

struct Icosphere {
    std::vector<Vector3> vertices;
    std::vector<std::array<std::uint32_t, 3>> faces;
};

// Every level splits each face into four and pushes the new points out to the unit sphere: 20
// faces and 12 vertices become 80 and 42, then 320 and 162.
Icosphere MakeIcosphere(int level) {
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    Icosphere s;
    s.vertices = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                  {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    for (Vector3& v : s.vertices)
        v = v.normalized();
    s.faces = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
               {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
               {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    for (int l = 0; l < level; ++l) {
        std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> middle;
        auto mid = [&](std::uint32_t a, std::uint32_t b) {
            // Sorting the two ends makes both faces on an edge find one shared midpoint, whichever
            // way round they name it.
            const auto key = std::minmax(a, b);
            auto it = middle.find(key);
            if (it != middle.end()) return it->second;
            s.vertices.push_back((s.vertices[a] + s.vertices[b]).normalized());
            const auto index = static_cast<std::uint32_t>(s.vertices.size() - 1);
            middle.emplace(key, index);
            return index;
        };
        std::vector<std::array<std::uint32_t, 3>> next;
        for (const auto& f : s.faces) {
            const std::uint32_t ab = mid(f[0], f[1]), bc = mid(f[1], f[2]), ca = mid(f[2], f[0]);
            next.push_back({f[0], ab, ca});
            next.push_back({f[1], bc, ab});
            next.push_back({f[2], ca, bc});
            next.push_back({ab, bc, ca});
        }
        s.faces = std::move(next);
    }
    return s;
}

} // namespace

std::vector<Vector3> IcosphereDirections(int level) {
    return MakeIcosphere(level).vertices;
}

// Scales the unit vertices by the radius before the transform, so a stretching transform gives an
// ellipsoid. Detail 2 already costs 320 triangles.
void AddSphere(MeshData& mesh, const std::string& material, const Matrix4x4& transform, float radius,
               int detail, Color color) {
    const Icosphere s = MakeIcosphere(detail);
    const Vector3 inside = transform.MultiplyPoint3x4(Vector3::zero());
    for (const auto& f : s.faces)
        AddFaceOutward(mesh, material,
                       {transform.MultiplyPoint3x4(s.vertices[f[0]] * radius),
                        transform.MultiplyPoint3x4(s.vertices[f[1]] * radius),
                        transform.MultiplyPoint3x4(s.vertices[f[2]] * radius)},
                       inside, color);
}

} // namespace models
