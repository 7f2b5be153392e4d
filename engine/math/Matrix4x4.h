// Column-major 4x4 matrix: m[column][row]. Points are columns, transformed as M * p.
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"

namespace engine {

// Stores an affine or projective transform as four columns and hands it out by element, by column
// or as a raw float pointer. A default-constructed matrix is the identity. Translate, Rotate and
// Scale all go through TRS with neutral values for the other two parts, so a change to TRS reaches
// all three.
struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 offset) { return TRS(offset, Quaternion::identity(), Vector3::one()); }
    static Matrix4x4 Rotate(Quaternion rotation) { return TRS(Vector3::zero(), rotation, Vector3::one()); }
    static Matrix4x4 Scale(Vector3 scale) { return TRS(Vector3::zero(), Quaternion::identity(), scale); }

    // Takes row first although storage is column first: (0, 3) reads m[3][0], the x translation.
    float& operator()(int row, int column) { return m[column][row]; }
    float operator()(int row, int column) const { return m[column][row]; }
    Vector4 GetColumn(int column) const { return {m[column][0], m[column][1], m[column][2], m[column][3]}; }

    Vector3 MultiplyPoint3x4(Vector3 p) const; // affine transform, no divide
    Vector3 MultiplyVector(Vector3 v) const;   // rotation and scale only
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    // Points at 16 contiguous floats, column after column, valid as long as the matrix lives.
    const float* data() const { return &m[0][0]; }
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, Vector4 v);

} // namespace engine
