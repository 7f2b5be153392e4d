// Procedural primitive meshes, wound clockwise seen from the front.
#include "engine/render/Primitives.h"

namespace engine::Primitives {

// Builds each mesh as plain lists of positions, normals, texture coordinates and indices, then
// moves them into a newly made Mesh. Squares are split into two triangles that run lower-left,
// upper-left, upper-right, lower-right, which gives the clockwise front. The cube repeats its
// corners for each face so that every face keeps its own flat normal, while the plane and sphere
// share vertices between neighbouring squares of a grid.
std::shared_ptr<Mesh> Cube(float size) {
    const float h = size * 0.5f;
    // Each face: its normal, and two axes spanning it so that right × up = normal (clockwise front).
    struct Face {
        Vector3 normal, right, up;
    };
    const Face faces[6] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    for (const Face& f : faces) {
        // Indices count from the vertices already added, so the faces start at 0, 4, 8 and on to
        // 20.
        const int base = static_cast<int>(vertices.size());
        const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (const Vector2& c : corners) {
            // For size 1, corner (0, 1) of the first face becomes (-0.5, 0.5, -0.5).
            vertices.push_back(f.normal * h + f.right * ((c.x * 2 - 1) * h) + f.up * ((c.y * 2 - 1) * h));
            normals.push_back(f.normal);
            uv.push_back(c);
        }
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Cube";
    mesh->setVertices(std::move(vertices));
    mesh->setNormals(std::move(normals));
    mesh->setUv(std::move(uv));
    mesh->setTriangles(std::move(triangles));
    return mesh;
}

std::shared_ptr<Mesh> Quad(float width, float height) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Quad";
    const float w = width * 0.5f, h = height * 0.5f;
    mesh->setVertices({{-w, -h, 0}, {-w, h, 0}, {w, h, 0}, {w, -h, 0}});
    mesh->setNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    mesh->setUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->setTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

std::shared_ptr<Mesh> Plane(float size, int cells) {
    // At least one cell is needed, since the coordinates below divide by the count.
    cells = cells < 1 ? 1 : cells;
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    // A row has one more vertex than cells: 10 cells need 11 by 11 vertices.
    const int row = cells + 1;
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            const float u = static_cast<float>(x) / cells, v = static_cast<float>(z) / cells;
            vertices.push_back({(u - 0.5f) * size, 0.0f, (v - 0.5f) * size});
            normals.push_back(Vector3::up());
            uv.push_back({u, v});
        }
    }
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            // Corners b and c lie one row further along z. With 10 cells, the square at x = 2, z =
            // 1 uses a = 13, b = 24, c = 25 and d = 14.
            const int a = z * row + x, b = a + row, c = b + 1, d = a + 1;
            triangles.insert(triangles.end(), {a, b, c, a, c, d});
        }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Plane";
    mesh->setVertices(std::move(vertices));
    mesh->setNormals(std::move(normals));
    mesh->setUv(std::move(uv));
    mesh->setTriangles(std::move(triangles));
    return mesh;
}

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings) {
    // Fewer than three segments or two rings would enclose no volume.
    segments = segments < 3 ? 3 : segments;
    rings = rings < 2 ? 2 : rings;
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / rings;
        const float polar = v * Mathf::PI;
        // The last column repeats the first one's positions with u = 1; sharing them would squeeze
        // the whole texture backwards into the final slice.
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / segments;
            const float azimuth = u * 2.0f * Mathf::PI;
            // The angle starts at the bottom pole, so v = 0 is y = -1 and v = 1 is y = 1. The
            // vector has unit length and serves as the normal too.
            const Vector3 n{Mathf::Sin(polar) * Mathf::Cos(azimuth), -Mathf::Cos(polar),
                            Mathf::Sin(polar) * Mathf::Sin(azimuth)};
            vertices.push_back(n * radius);
            normals.push_back(n);
            uv.push_back({u, v});
        }
    }
    const int row = segments + 1;
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            // At the poles a whole row falls on one point, so one of the two triangles in each
            // square there has no area and draws nothing.
            const int a = r * row + s, b = a + row, c = b + 1, d = a + 1;
            triangles.insert(triangles.end(), {a, b, c, a, c, d});
        }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Sphere";
    mesh->setVertices(std::move(vertices));
    mesh->setNormals(std::move(normals));
    mesh->setUv(std::move(uv));
    mesh->setTriangles(std::move(triangles));
    return mesh;
}

} // namespace engine::Primitives
