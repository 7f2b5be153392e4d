// The GL of the platform: the context check and the context settings.
#include "engine/render/gl/GlApi.h"

#include "engine/platform/Log.h"

namespace engine::GlApi {

#ifdef __EMSCRIPTEN__

bool ContextSupported() {
    return true; // the page only hands out WebGL 2 contexts: the build asks for no other
}

void ConfigureContext() {}

#else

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
