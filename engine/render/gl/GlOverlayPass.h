// The OpenGL pass that draws screen overlays (the interface): one streamed vertex buffer, one program,
// a draw call per texture run, alpha blended over the finished image without depth.
#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/OverlayDraw.h"
#include "engine/render/gl/GlApi.h"

#include <functional>
#include <memory>

namespace engine {

class GlProgram;
class Texture;

class GlOverlayPass {
public:
    // Needs the current GL context; the device's objects are made here and deleted with the pass.
    GlOverlayPass();
    ~GlOverlayPass();
    GlOverlayPass(const GlOverlayPass&) = delete;
    GlOverlayPass& operator=(const GlOverlayPass&) = delete;

    // Draws into the bound framebuffer; `textureId` gives the GL texture for a batch's texture (null: white).
    // Leaves the program and vertex array unbound.
    void Draw(const OverlayDraw& draw, const std::function<GLuint(const Texture*)>& textureId,
              RenderStats& stats);

private:
    std::unique_ptr<GlProgram> program_;
    GLint screenSize_ = -1;
    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
};

} // namespace engine
