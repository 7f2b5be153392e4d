// The GL dialect of the platform: shader header, context check and context settings.
#include "engine/render/gl/GlApi.h"

#include "engine/platform/Log.h"

namespace engine::GlApi {

#ifdef __EMSCRIPTEN__

const char* const ShaderHeader = "#version 300 es\n"
                                 "precision highp float;\n"
                                 "precision highp int;\n"
                                 "precision highp sampler2D;\n"
                                 "precision highp sampler2DShadow;\n"
                                 "precision highp samplerCube;\n";

bool ContextSupported() {
    return true; // the page only hands out WebGL 2 contexts: the build asks for no other
}

void ConfigureContext() {}

#else

const char* const ShaderHeader = "#version 330 core\n";

bool ContextSupported() {
    if (epoxy_gl_version() >= 33) return true;
    Log::Error("GL: OpenGL 3.3 is needed, the context offers " + std::to_string(epoxy_gl_version() / 10) +
               "." + std::to_string(epoxy_gl_version() % 10));
    return false;
}

void ConfigureContext() {
    glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
}

#endif

} // namespace engine::GlApi
