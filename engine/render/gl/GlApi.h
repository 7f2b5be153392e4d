// The OpenGL entry points: OpenGL 3.3 core through libepoxy on the desktop, WebGL 2 (OpenGL ES 3.0) in the
// browser build. Every GL file includes this, not a GL header; the shader dialect is GlShaderDialect.h's.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <string>

namespace engine::GlApi {

// Whether the current context offers what the back-end draws with; logs why not.
bool ContextSupported();

// One-time context settings the dialect needs (seamless cube maps are always on in OpenGL ES).
void ConfigureContext();

} // namespace engine::GlApi
