// The OpenGL entry points and the GLSL dialect: OpenGL 3.3 core through libepoxy on the desktop,
// WebGL 2 (OpenGL ES 3.0, GLSL ES 3.00) in the browser build. Every GL file includes this, not a GL header.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <string>

namespace engine::GlApi {

// The first lines of every shader: the version and, on OpenGL ES, the default precisions.
extern const char* const ShaderHeader;

// Whether the current context offers what the back-end draws with; logs why not.
bool ContextSupported();

// One-time context settings the dialect needs (seamless cube maps are always on in OpenGL ES).
void ConfigureContext();

} // namespace engine::GlApi
