// The GL state the draw loop changes most (blending, depth writes, culling, winding, the bound program),
// remembered so a change the device already has costs no call.
#pragma once

#include "engine/render/Shader.h"
#include "engine/render/gl/GlApi.h"

namespace engine {

class GlProgram;

class GlStateCache {
public:
    void SetBlend(BlendMode mode);
    void SetDepthWrite(bool on);
    // Off: everything passes the depth test (screen effects drawn over the scene).
    void SetDepthTest(bool on);
    void SetCull(CullMode mode);
    // Front faces wind clockwise on screen; a flipped projection mirrors that.
    void SetFlipped(bool flip);
    void Use(const GlProgram& program);
    // After code that binds programs behind the cache's back.
    void ForgetProgram() { boundProgram_ = 0; }
    // Puts the device in the frame's starting state: opaque, depth written and tested, back faces culled.
    void Reset();

private:
    BlendMode blend_ = BlendMode::Opaque;
    bool depthWrite_ = true;
    bool depthTest_ = true;
    int cull_ = -1; // CullMode, -1 unknown
    GLuint boundProgram_ = 0;
};

} // namespace engine
