// The OpenGL 3.3 core back-end (libepoxy). GL appears only in this folder's .cpp files, one job a file:
// GlResources (uploads of meshes, textures and render targets), GlStateCache, GlProgramCache (compiled
// programs and the surface variants; the GLSL dialect comes from GlShaderDialect.h), GlScenePass (shadow
// map, surfaces, particles, sky), GlPostProcessing (ambient occlusion, bloom, mobile bloom, FXAA and
// blits), GlOverlayPass (the interface) and GlDebugOutput (driver messages in the log).
//
// Implements: opaque and transparent surfaces (blend, depth write, cull, alpha test), additional vertex
// colour streams, screen overlays, render textures and cube faces, directional shadow mapping ("Fantastic"),
// FXAA, bloom, mobile bloom and ambient occlusion, blits through materials, and reading pixels back.
#pragma once

#include "engine/render/RenderBackend.h"

#include <memory>

namespace engine {

class GlRenderBackend final : public RenderBackend {
public:
    // Needs a current OpenGL 3.3 core context. Null (logged) when the context is older.
    static std::unique_ptr<GlRenderBackend> Create();
    ~GlRenderBackend() override;

    bool drawsPixels() const override { return true; }
    std::string deviceVersion() const override;
    void BeginFrame(int windowWidth, int windowHeight) override;
    void EndFrame() override;
    void Draw(const CameraDraw& draw, RenderStats& stats) override;
    void DrawOverlay(const OverlayDraw& draw, RenderStats& stats) override;
    void Blit(RenderTexture& source, RenderTexture* destination, const Rect& viewport,
              const Material* material) override;
    std::shared_ptr<Texture2D> ReadPixels(RenderTexture* source) override;
    void Finish() override;

    struct Impl;

private:
    explicit GlRenderBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
