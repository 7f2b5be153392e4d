// The passes that draw a camera's scene: the sun's shadow map, the opaque surfaces, the sky behind them,
// then the transparent surfaces and particles, each batched by material with few state changes.
#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlResources.h"

#include <cstdint>
#include <vector>

namespace engine {

class GlProgram;
class GlProgramCache;
class GlResources;
class GlStateCache;
class Material;

class GlScenePass {
public:
    // Needs the current GL context.
    GlScenePass(GlResources& resources, GlStateCache& state, GlProgramCache& programs);
    ~GlScenePass();
    GlScenePass(const GlScenePass&) = delete;
    GlScenePass& operator=(const GlScenePass&) = delete;

    // A new camera: programs take its values afresh, and the sun's shadow map is rendered (when the
    // camera has casters) and bound for the surfaces.
    void BeginCamera(const CameraDraw& draw, RenderStats& stats);
    // Clears as the camera asks (the depth only when it is not `depthCleared` already) and draws its
    // surfaces, sky and particles into the bound target.
    void DrawScene(const CameraDraw& draw, RenderStats& stats, bool depthCleared);

private:
    void SetCameraUniforms(GlProgram& program, const CameraDraw& draw, const Matrix4x4& viewProj);
    // Untextured particles are soft dots; untextured glowing meshes are plain.
    void SetMaterialUniforms(GlProgram& program, const Material& material, bool forParticles = false);
    void EnsureShadowMap(int size);
    void RenderShadowMap(const CameraDraw& draw, RenderStats& stats);
    void DrawItems(const std::vector<DrawItem>& items, const CameraDraw& draw, RenderStats& stats);
    void DrawParticles(const DrawItem& item, const CameraDraw& draw, RenderStats& stats);
    void DrawSky(const CameraDraw& draw);

    GlResources& resources_;
    GlStateCache& state_;
    GlProgramCache& programs_;
    GLuint particleVao_ = 0, particleVertices_ = 0, particleIndices_ = 0;
    std::size_t particleQuadCapacity_ = 0;
    std::vector<ParticleVertex> particleScratch_;
    GLuint shadowTexture_ = 0, shadowFramebuffer_ = 0;
    int shadowSize_ = 0;
    GlCounted shadowBytes_{resources_.device()};
    // Which camera is being drawn: a program's per-camera values are set once per camera.
    std::uint64_t cameraStamp_ = 0;
};

} // namespace engine
