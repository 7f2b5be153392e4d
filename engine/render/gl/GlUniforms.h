// Setting a uniform from the engine's math types; a location of -1 (the program does not use it) is
// skipped.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/gl/GlApi.h"

namespace engine {

inline void Uniform(GLint location, Color c) {
    if (location >= 0) glUniform4f(location, c.r, c.g, c.b, c.a);
}
inline void Uniform(GLint location, Vector3 v) {
    if (location >= 0) glUniform3f(location, v.x, v.y, v.z);
}
inline void Uniform(GLint location, float v) {
    if (location >= 0) glUniform1f(location, v);
}
inline void Uniform(GLint location, const Matrix4x4& m) {
    if (location >= 0) glUniformMatrix4fv(location, 1, GL_FALSE, m.data());
}

// The inverse transpose of the model matrix's upper 3x3, which keeps normals upright under scaling.
inline void UniformNormalMatrix(GLint location, const Matrix4x4& model) {
    if (location < 0) return;
    const Matrix4x4 n = model.inverse().transpose();
    const float m3[9] = {n.m[0][0], n.m[0][1], n.m[0][2], n.m[1][0], n.m[1][1],
                         n.m[1][2], n.m[2][0], n.m[2][1], n.m[2][2]};
    glUniformMatrix3fv(location, 1, GL_FALSE, m3);
}

} // namespace engine
