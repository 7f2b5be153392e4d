// Skid mark sections in a ring and the strip mesh built from them.
#include "game/race/presentation/Skidmarks.h"

#include "engine/math/Mathf.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderSystem.h"

namespace game {

using engine::Vector3;

namespace {
// The skid texture holds the four ground types side by side in its lower half.
constexpr float kColumnWidth = 0.25f;
constexpr float kRowHeight = 0.5f;

// -1 for a ground name the texture has no column for.
int GroundTypeOf(std::string_view aName) {
    if (aName == "Tarmac") return 0;
    if (aName == "Dirt") return 1;
    if (aName == "Sand") return 2;
    if (aName == "Snow") return 3;
    return -1;
}

int Slot(int anIndex, int aRing) {
    return ((anIndex % aRing) + aRing) % aRing;
}
} // namespace

void Skidmarks::Awake() {
    skidmarks.assign(static_cast<std::size_t>(maxMarks), markSection{});
    auto* filter = GetComponent<engine::MeshFilter>();
    if (!filter) filter = gameObject()->AddComponent<engine::MeshFilter>();
    if (!filter->sharedMesh) filter->setMesh(std::make_shared<engine::Mesh>());
    pMesh = filter->sharedMesh;
    pMesh->name = name();
    // Four vertices and six indices per quad, at most one quad per section.
    const auto vertices = static_cast<std::size_t>(maxMarks) * 4;
    pVertices.reserve(vertices);
    pNormals.reserve(vertices);
    pUvs.reserve(vertices);
    pColors.reserve(vertices);
    pTriangles.reserve(static_cast<std::size_t>(maxMarks) * 6);
}

int Skidmarks::AddSkidMark(Vector3 pos, Vector3 normal, float intensity, int lastIndex,
                           std::string_view aGroundType) {
    intensity = engine::Mathf::Min(intensity, 1.0f);
    if (intensity < 0.0f || skidmarks.empty()) return -1;
    markSection& mark = skidmarks[static_cast<std::size_t>(Slot(numMarks, maxMarks))];
    if (const int ground = GroundTypeOf(aGroundType); ground >= 0) mark.groundType = ground;
    mark.pos = pos + normal * groundOffset;
    mark.normal = normal;
    mark.intensity = intensity;
    mark.lastIndex = lastIndex;
    if (lastIndex != -1) {
        markSection& previous = skidmarks[static_cast<std::size_t>(Slot(lastIndex, maxMarks))];
        const Vector3 across = Vector3::Cross(mark.pos - previous.pos, normal).normalized();
        const Vector3 half = across * (markWidth * 0.5f);
        mark.posl = mark.pos + half;
        mark.posr = mark.pos - half;
        mark.tangent = {across.x, across.y, across.z, 1.0f};
        // A strip's first section takes its edges from the second, which knows the direction.
        if (previous.lastIndex == -1) {
            previous.tangent = mark.tangent;
            previous.posl = mark.pos + half;
            previous.posr = mark.pos - half;
        }
    }
    updated = true;
    return numMarks++;
}

void Skidmarks::LateUpdate() {
    if (!updated) return;
    // Nothing draws the mesh in a run without pixels; the sections stay and build when asked.
    if (!engine::RenderSystem::Instance().drawsPixels()) return;
    BuildMesh();
}

void Skidmarks::BuildMesh() {
    updated = false;
    pVertices.clear();
    pNormals.clear();
    pUvs.clear();
    pColors.clear();
    pTriangles.clear();
    const int stored = engine::Mathf::Min(numMarks, maxMarks);
    for (int i = 0; i < stored; ++i) {
        const markSection& mark = skidmarks[static_cast<std::size_t>(i)];
        // The previous section must still be in the ring: the newest maxMarks - 1 quads of a strip stay.
        if (mark.lastIndex == -1 || mark.lastIndex < numMarks - maxMarks) continue;
        const markSection& previous = skidmarks[static_cast<std::size_t>(Slot(mark.lastIndex, maxMarks))];
        const int first = static_cast<int>(pVertices.size());
        const float u = kColumnWidth * static_cast<float>(mark.groundType);
        pVertices.insert(pVertices.end(), {previous.posl, previous.posr, mark.posl, mark.posr});
        pNormals.insert(pNormals.end(), {previous.normal, previous.normal, mark.normal, mark.normal});
        pUvs.insert(pUvs.end(),
                    {{u, 0.0f}, {u + kColumnWidth, 0.0f}, {u, kRowHeight}, {u + kColumnWidth, kRowHeight}});
        const engine::Color before{0.0f, 0.0f, 0.0f, previous.intensity};
        const engine::Color now{0.0f, 0.0f, 0.0f, mark.intensity};
        pColors.insert(pColors.end(), {before, before, now, now});
        pTriangles.insert(pTriangles.end(), {first, first + 2, first + 1, first + 2, first + 3, first + 1});
    }
    pMesh->SwapData(pVertices, pNormals, pUvs, pColors, pTriangles);
}

} // namespace game
