// Cached GL state changes.
#include "engine/render/gl/GlStateCache.h"

#include "engine/render/gl/GlObjects.h"

namespace engine {

// Turns render-state requests into OpenGL calls and drops those that match the value remembered
// from the last one. That memory holds only while other code leaves the same state alone, so Reset
// sends the starting values again whatever was remembered. Winding is not remembered and goes out
// on each call.
void GlStateCache::SetBlend(BlendMode mode) {
    if (mode == blend_) return;
    blend_ = mode;
    if (mode == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    if (mode == BlendMode::AlphaBlend)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else
        glBlendFunc(GL_ONE, GL_ONE);
}

void GlStateCache::SetDepthWrite(bool on) {
    if (on == depthWrite_) return;
    depthWrite_ = on;
    glDepthMask(on ? GL_TRUE : GL_FALSE);
}

void GlStateCache::SetDepthTest(bool on) {
    if (on == depthTest_) return;
    depthTest_ = on;
    // Testing is switched by the compare function because disabling GL_DEPTH_TEST would also stop
    // depth writes.
    glDepthFunc(on ? GL_LEQUAL : GL_ALWAYS);
}

void GlStateCache::SetCull(CullMode mode) {
    if (static_cast<int>(mode) == cull_) return;
    cull_ = static_cast<int>(mode);
    if (mode == CullMode::Off) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glCullFace(mode == CullMode::Back ? GL_BACK : GL_FRONT);
}

void GlStateCache::SetFlipped(bool flip) {
    glFrontFace(flip ? GL_CCW : GL_CW);
}

void GlStateCache::Use(const GlProgram& program) {
    if (boundProgram_ == program.id()) return;
    glUseProgram(program.id());
    boundProgram_ = program.id();
}

void GlStateCache::Reset() {
    // A value other than the wanted one is planted first, so the setter cannot return early.
    blend_ = BlendMode::AlphaBlend;
    SetBlend(BlendMode::Opaque);
    depthWrite_ = false;
    SetDepthWrite(true);
    cull_ = -1;
    SetCull(CullMode::Back);
    SetFlipped(false);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    depthTest_ = true;
    boundProgram_ = 0;
}

} // namespace engine
