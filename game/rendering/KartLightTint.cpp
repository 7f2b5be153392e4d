// The light tint: target from the road's light stream, eased colour on the kart's materials.
#include "game/rendering/KartLightTint.h"

#include "engine/physics/MeshCollider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/race/TrackData.h"
#include "game/rendering/vLighterColorStream.h"

#include <algorithm>

namespace game {

using engine::Color;

// Eases a kart's materials towards a colour sampled from the road below it. SetupLightManager has
// to run first: it fills the material list that UpdateLightManager writes to, and without it
// nothing is tinted. RefreshTarget changes only the target and the intensity, so a new road colour
// reaches the materials through the ease and not as a jump.
void KartLightTint::SetupLightManager(engine::GameObject& aVehicleObject) {
    materials.clear();
    for (auto* renderer : aVehicleObject.GetComponentsInChildren<engine::MeshRenderer>(true))
        for (const auto& material : renderer->sharedMaterials())
            if (material && std::find(materials.begin(), materials.end(), material) == materials.end())
                materials.push_back(material);
    // Target and current colour start equal, so a new set-up does not ease out of an earlier tint.
    targetColor = currentColor = Color::white();
    for (const auto& material : materials)
        material->SetColor("_Color", Color::white());
    materialCount = static_cast<int>(materials.size());
}

void KartLightTint::UpdateLightManager(bool canUpdate, bool aHitResult, const engine::RaycastHit& aHit) {
    if (canUpdate && aHitResult) RefreshTarget(aHit);
    // This runs without a new target too, which keeps the colour moving between refreshes. With a
    // target of 0.5, a channel at 1.0 goes to 0.95 and then to 0.905.
    currentColor = Color::Lerp(currentColor, targetColor, kEase);
    for (const auto& material : materials)
        material->SetColor("_Color", currentColor);
}

void KartLightTint::RefreshTarget(const engine::RaycastHit& aHit) {
    engine::Collider* collider = aHit.collider.get();
    // The lookup needs a triangle of a mesh; any other hit keeps the previous target rather than
    // going white.
    if (!collider || !dynamic_cast<engine::MeshCollider*>(collider)) return;
    engine::GameObject& road = *collider->gameObject();
    const auto* stream = road.GetComponent<vLighterColorStream>();
    const std::string& name = road.name();
    if (const auto renderer = TrackData::streetRendererData.find(name);
        renderer != TrackData::streetRendererData.end() && renderer->second) {
        const auto counts = TrackData::streetSubMeshData.find(name);
        // A road without submesh data, or a negative result for the triangle, falls back to the
        // first material.
        const int subMesh =
            counts == TrackData::streetSubMeshData.end()
                ? 0
                : std::max(0, TrackData::SubMeshOfTriangle(counts->second, aHit.triangleIndex));
        const auto& shared = renderer->second->sharedMaterials();
        if (static_cast<std::size_t>(subMesh) < shared.size() && shared[static_cast<std::size_t>(subMesh)]) {
            const engine::Material& material = *shared[static_cast<std::size_t>(subMesh)];
            // A material without the property leaves the intensity of the last road that had it.
            if (material.HasProperty("_VertexIntensity"))
                vertexIntensity = material.GetFloat("_VertexIntensity");
        }
    }
    const auto triangles = TrackData::streetTriangleData.find(name);
    if (!stream || triangles == TrackData::streetTriangleData.end() || aHit.triangleIndex < 0) {
        targetColor = Color::white();
        return;
    }
    const std::vector<int>& indices = triangles->second;
    const std::vector<Color>& colors = stream->colors();
    // Each triangle owns three consecutive indices: triangle 7 uses entries 21, 22 and 23.
    const auto first = static_cast<std::size_t>(aHit.triangleIndex) * 3;
    if (first + 2 >= indices.size()) {
        targetColor = Color::white();
        return;
    }
    Color sum(0, 0, 0, 0);
    for (std::size_t k = 0; k < 3; ++k) {
        const auto vertex = static_cast<std::size_t>(indices[first + k]);
        // A stream with too few colours gives plain white, not a sum over part of the triangle.
        if (vertex >= colors.size()) {
            targetColor = Color::white();
            return;
        }
        sum = sum + colors[vertex];
    }
    // The mean of the three corners is weighted against white: a mean of 0.4 at intensity 0.5
    // gives 0.7, and intensity 0 gives white.
    targetColor = Color::Lerp(Color::white(), sum * 0.33333f, vertexIntensity);
}

} // namespace game
