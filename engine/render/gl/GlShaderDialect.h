// The one place that picks the GLSL dialect: every program's source starts with this header. Desktop GL
// compiles GLSL 3.30 core; a GL ES 3.0 context (the web build defines WK_GLES) takes GLSL ES 3.00 with
// its precision lines.
#pragma once

namespace engine {

#ifdef WK_GLES
inline constexpr const char* kGlslHeader = "#version 300 es\n"
                                           "precision highp float;\n"
                                           "precision highp int;\n"
                                           "precision highp sampler2DShadow;\n"
                                           "precision highp samplerCube;\n";
#else
inline constexpr const char* kGlslHeader = "#version 330 core\n";
#endif

} // namespace engine
