// A kart's light tint: the kart takes the baked light of the road under it. Every eighth frame, in turn by
// kart, the target colour is read from the light stream at the road triangle under the kart; every frame
// the kart's colour eases a tenth of the way towards it and goes into "_Color" of the kart's materials.
#pragma once

#include "engine/math/Color.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Material;
struct RaycastHit;
} // namespace engine

namespace game {

class KartLightTint {
public:
    // Karts take turns refreshing their target: one in this many frames each.
    static constexpr int kTurns = 8;
    // Share of the way to the target colour covered per frame.
    static constexpr float kEase = 0.1f;

    engine::Color targetColor = engine::Color::white();
    engine::Color currentColor = engine::Color::white();
    // Weight of the road's light in the tint, from the road material's "_VertexIntensity"; 0 until the
    // kart has driven over a material that sets it.
    float vertexIntensity = 0.0f;
    std::vector<std::shared_ptr<engine::Material>> materials;
    int materialCount = 0;

    // Whether kart `anId` refreshes its target in frame `aFrame`.
    static bool CanUpdate(long aFrame, int anId) { return aFrame % kTurns == anId % kTurns; }

    // Collects the distinct materials of the vehicle's mesh renderers and sets them white.
    void SetupLightManager(engine::GameObject& aVehicleObject);
    // One frame: with canUpdate, a new target from the road hit (when there is one); then the ease and
    // the colour of every collected material.
    void UpdateLightManager(bool canUpdate, bool aHitResult, const engine::RaycastHit& aHit);

private:
    void RefreshTarget(const engine::RaycastHit& aHit);
};

} // namespace game
