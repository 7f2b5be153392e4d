// Matrix products, transforms of points and vectors, and the general inverse.
#include "engine/math/Matrix4x4.h"

namespace engine {

// Builds, multiplies, applies, transposes and inverts 4x4 matrices stored as m[column][row], for
// column vectors on the right. TRS puts the rotated, scaled axes into columns 0 to 2 and the
// position into column 3, which is why MultiplyPoint3x4 adds column 3 and MultiplyVector leaves it
// out. A point sent through a TRS matrix is scaled first, then rotated, then moved.
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    // Scaling the already rotated axis makes scale act along the object's own axes, not the
    // world's.
    Vector3 right = rotation * Vector3::right() * scale.x;
    Vector3 up = rotation * Vector3::up() * scale.y;
    Vector3 forward = rotation * Vector3::forward() * scale.z;
    Matrix4x4 result;
    result.m[0][0] = right.x, result.m[0][1] = right.y, result.m[0][2] = right.z, result.m[0][3] = 0.0f;
    result.m[1][0] = up.x, result.m[1][1] = up.y, result.m[1][2] = up.z, result.m[1][3] = 0.0f;
    result.m[2][0] = forward.x, result.m[2][1] = forward.y, result.m[2][2] = forward.z, result.m[2][3] = 0.0f;
    // Row 3 ends up as 0, 0, 0, 1, which is what MultiplyPoint3x4 takes for granted.
    result.m[3][0] = position.x, result.m[3][1] = position.y, result.m[3][2] = position.z,
    result.m[3][3] = 1.0f;
    return result;
}

// The product applies b first, then a. With a moving x by 5 and b doubling it, x = 1 becomes 7;
// the other way round it becomes 12.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 result;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a.m[k][row] * b.m[column][k];
            result.m[column][row] = sum;
        }
    }
    return result;
}

// Uses all four rows, and w weighs the translation: 1 moves the vector, 0 does not. The result is
// not divided by its w.
Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    Vector4 result;
    for (int row = 0; row < 4; ++row)
        result[row] = a.m[0][row] * v.x + a.m[1][row] * v.y + a.m[2][row] * v.z + a.m[3][row] * v.w;
    return result;
}

// Treats p as having w = 1 and skips row 3, so it suits affine matrices only; a projection needs
// the Vector4 product and a division by w.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

// For directions and offsets: translation is ignored, but scale still applies, so a unit vector
// may come back with another length.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

// For a pure rotation the transpose is also the inverse.
Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 result;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            result.m[column][row] = m[row][column];
    return result;
}

// Works for any invertible matrix, projections included, by dividing the matrix of cofactors,
// already transposed, by the determinant.
Matrix4x4 Matrix4x4::inverse() const {
    // Cofactor expansion on the flat column-major array.
    const float* a = data();
    // Element i is column i / 4, row i % 4, in inv as in a, so inv[4] is column 1, row 0.
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Reuses finished cofactors: column 0 of the matrix times row 0 of inv. A scale of 2 on three
    // axes gives 2 * 4 = 8, and inv[0] / 8 = 0.5.
    float determinant = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4x4 result;
    // A matrix with determinant 0 has no inverse; the caller gets a default-constructed one and no
    // other sign of it. Only an exact 0 is caught, so a nearly singular matrix yields very large
    // values.
    if (determinant == 0.0f) return result;
    // Walks the four columns as one run of 16 floats, in the same order as inv.
    float* out = &result.m[0][0];
    for (int i = 0; i < 16; ++i)
        out[i] = inv[i] / determinant;
    return result;
}

} // namespace engine
