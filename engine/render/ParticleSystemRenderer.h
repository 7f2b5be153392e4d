// Draws the ParticleSystem on its object as quads facing the camera, with its material ("_MainTex" ×
// "_TintColor" × particle colour for the particle shaders). Without a texture the particles are soft
// round dots.
#pragma once

#include "engine/render/Renderer.h"

#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class ParticleSystem;

enum class ParticleSystemRenderMode {
    Billboard,           // faces the camera
    Stretch,             // stretched along the particle's motion on screen (sparks)
    HorizontalBillboard, // lies flat, facing up (splash rings, ground dust)
};

struct ParticleVertex {
    Vector3 position; // world space
    Vector2 uv;
    std::uint8_t color[4];
};

class ParticleSystemRenderer : public Renderer {
public:
    ParticleSystemRenderMode renderMode = ParticleSystemRenderMode::Billboard;
    // Stretch: length = size × lengthScale + speed × velocityScale.
    float lengthScale = 2.0f;
    float velocityScale = 0.0f;
    // Alpha-blended particles are drawn farthest first.
    bool sortByDistance = true;

    ParticleSystem* system() const;
    Bounds bounds() const override;
    // Four vertices a particle (two triangles: 0 1 2, 0 2 3) as seen from `camera`.
    void BuildQuads(const Camera& camera, std::vector<ParticleVertex>& out) const;

private:
    // The drawing order, positions and depths of the last build, kept so a frame allocates nothing.
    mutable std::vector<std::size_t> order_;
    mutable std::vector<Vector3> positions_;
    mutable std::vector<float> depths_;
};

} // namespace engine
