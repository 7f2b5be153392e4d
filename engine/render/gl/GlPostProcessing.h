// The screen passes: a camera with image effects draws its scene into an off-screen target, then ambient
// occlusion, bloom (or mobile bloom) and FXAA combine it into the camera's own target; and the blits that
// copy a render texture, plain or through a material (the radial blur).
#pragma once

#include "engine/math/Rect.h"

#include <memory>

namespace engine {

struct CameraDraw;
class GlProgram;
class GlProgramCache;
class GlResources;
class GlStateCache;
class Material;
class RenderTexture;

class GlPostProcessing {
public:
    GlPostProcessing(GlResources& resources, GlStateCache& state, GlProgramCache& programs);
    ~GlPostProcessing();
    GlPostProcessing(const GlPostProcessing&) = delete;
    GlPostProcessing& operator=(const GlPostProcessing&) = delete;

    // Whether the camera has an image effect switched on.
    static bool Wanted(const CameraDraw& draw);
    // Binds the off-screen target, the size of the camera's viewport, that the scene is drawn into.
    void BindSceneTarget(const CameraDraw& draw);
    // Runs the camera's effects over the scene target into the camera's target.
    void Apply(const CameraDraw& draw);
    void Blit(RenderTexture& source, RenderTexture* destination, const Rect& viewport,
              const Material* material);

private:
    void EnsureTarget(std::shared_ptr<RenderTexture>& slot, int width, int height, int depth);
    void FullScreenPass(GlProgram& program);
    bool AmbientOcclusion(const CameraDraw& draw);
    // The bloom intensity, 0 without bloom.
    float Bloom(const CameraDraw& draw);
    void Composite(const CameraDraw& draw, bool occlusion, bool bloom, float bloomIntensity);

    GlResources& resources_;
    GlStateCache& state_;
    GlProgramCache& programs_;
    std::shared_ptr<RenderTexture> sceneTarget_, bloomA_, bloomB_, occlusionTarget_;
};

} // namespace engine
