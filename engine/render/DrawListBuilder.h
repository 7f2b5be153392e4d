// Turns the scene's renderers, lights and settings into one camera's sorted, culled draw list.
#pragma once

#include "engine/render/DrawList.h"

#include <vector>

namespace engine {

class Light;

struct DrawTarget {
    RenderTexture* texture = nullptr; // null: the window
    int width = 0;
    int height = 0;
    int cubeFace = -1;
};

class DrawListBuilder {
public:
    DrawListBuilder(const std::vector<Renderer*>& renderers, const std::vector<Light*>& lights)
        : renderers_(renderers), lights_(lights) {}

    // Culls and sorts everything `camera` sees into `out` (cleared first). Renderers skipped by the
    // frustum are counted in stats.culledRenderers.
    void Build(Camera& camera, const DrawTarget& target, const QualityProfile& quality, long frame,
               CameraDraw& out, RenderStats& stats) const;

    // The brightest enabled directional light, or null.
    static const Light* FindSun(const std::vector<Light*>& lights);

private:
    void AddMeshRenderer(MeshRenderer& renderer, const struct Frustum& frustum, CameraDraw& out) const;
    void AddShadowCasters(const CameraDraw& draw, std::uint32_t cullingMask, CameraDraw& out) const;

    const std::vector<Renderer*>& renderers_;
    const std::vector<Light*>& lights_;
};

} // namespace engine
