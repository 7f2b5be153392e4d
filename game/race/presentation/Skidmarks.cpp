// Skid mark sections in a ring and the strip mesh built from them.
#include "game/race/presentation/Skidmarks.h"

#include "engine/math/Mathf.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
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
    pShown.assign(static_cast<std::size_t>(maxMarks), 0);
    auto* filter = GetComponent<engine::MeshFilter>();
    if (!filter) filter = gameObject()->AddComponent<engine::MeshFilter>();
    if (!filter->sharedMesh) filter->setMesh(std::make_shared<engine::Mesh>());
    pMesh = filter->sharedMesh;
    pMesh->name = name();
    // Four vertices and two triangles a slot, laid out once; a build rewrites vertices only.
    const auto vertices = static_cast<std::size_t>(maxMarks) * 4;
    pMesh->setVertices(std::vector<Vector3>(vertices));
    pMesh->setNormals(std::vector<Vector3>(vertices, Vector3::up()));
    pMesh->setUv(std::vector<engine::Vector2>(vertices));
    pMesh->setColors(std::vector<engine::Color>(vertices, engine::Color(0.0f, 0.0f, 0.0f, 0.0f)));
    std::vector<int> triangles;
    triangles.reserve(static_cast<std::size_t>(maxMarks) * 6);
    for (int first = 0; first < maxMarks * 4; first += 4)
        triangles.insert(triangles.end(), {first, first + 2, first + 1, first + 2, first + 3, first + 1});
    pMesh->setTriangles(std::move(triangles));
    pMesh->setBounds(engine::Bounds());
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

bool Skidmarks::Joined(int aSlot) const {
    const markSection& mark = skidmarks[static_cast<std::size_t>(aSlot)];
    // The previous section must still be in the ring: the newest maxMarks - 1 quads of a strip stay.
    return aSlot < numMarks && mark.lastIndex != -1 && mark.lastIndex >= numMarks - maxMarks;
}

void Skidmarks::BuildMesh() {
    updated = false;
    if (!pMesh) return;
    // The sections added since the last build, then the quads whose previous section left the ring.
    for (int index = engine::Mathf::Max(pBuiltMarks, numMarks - maxMarks); index < numMarks; ++index)
        WriteSlot(Slot(index, maxMarks));
    for (int slot = 0; slot < maxMarks; ++slot)
        if ((pShown[static_cast<std::size_t>(slot)] != 0) != Joined(slot)) WriteSlot(slot);
    pBuiltMarks = numMarks;
    FitBounds();
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) renderer->setEnabled(pQuads > 0);
}

void Skidmarks::WriteSlot(int aSlot) {
    const markSection& mark = skidmarks[static_cast<std::size_t>(aSlot)];
    const bool joined = Joined(aSlot);
    char& shown = pShown[static_cast<std::size_t>(aSlot)];
    pQuads += (joined ? 1 : 0) - (shown ? 1 : 0);
    shown = joined ? 1 : 0;
    if (!joined) {
        const Vector3 point[4] = {mark.pos, mark.pos, mark.pos, mark.pos};
        const Vector3 normal[4] = {mark.normal, mark.normal, mark.normal, mark.normal};
        const engine::Vector2 uv[4] = {};
        const engine::Color clear[4] = {};
        pMesh->UpdateVertices(aSlot * 4, point, normal, uv, clear);
        return;
    }
    const markSection& previous = skidmarks[static_cast<std::size_t>(Slot(mark.lastIndex, maxMarks))];
    const float u = kColumnWidth * static_cast<float>(mark.groundType);
    const Vector3 corners[4] = {previous.posl, previous.posr, mark.posl, mark.posr};
    const Vector3 normals[4] = {previous.normal, previous.normal, mark.normal, mark.normal};
    const engine::Vector2 uvs[4] = {
        {u, 0.0f}, {u + kColumnWidth, 0.0f}, {u, kRowHeight}, {u + kColumnWidth, kRowHeight}};
    const engine::Color before{0.0f, 0.0f, 0.0f, previous.intensity};
    const engine::Color now{0.0f, 0.0f, 0.0f, mark.intensity};
    const engine::Color colors[4] = {before, before, now, now};
    pMesh->UpdateVertices(aSlot * 4, corners, normals, uvs, colors);
}

void Skidmarks::FitBounds() {
    bool any = false;
    Vector3 lo, hi;
    const auto& vertices = pMesh->vertices();
    for (int slot = 0; slot < maxMarks; ++slot) {
        if (!pShown[static_cast<std::size_t>(slot)]) continue;
        for (int corner = 0; corner < 4; ++corner) {
            const Vector3 v = vertices[static_cast<std::size_t>(slot * 4 + corner)];
            lo = any ? Vector3::Min(lo, v) : v;
            hi = any ? Vector3::Max(hi, v) : v;
            any = true;
        }
    }
    pMesh->setBounds(any ? engine::Bounds::FromMinMax(lo, hi) : engine::Bounds());
}

} // namespace game
