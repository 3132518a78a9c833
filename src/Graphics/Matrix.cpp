/*
 * Builds, multiplies and compares 4x4 matrices by value. A fresh Matrix is all zeros, so diag sets
 * just the diagonal, identity is diag of ones, and translation writes the fourth row over
 * identity.
 */
#include "Graphics/Matrix.h"

namespace _GRAPHICS {

Matrix Matrix::identity() {
    return diag(1.0f, 1.0f, 1.0f, 1.0f);
}

Matrix Matrix::translation(float x, float y, float z) {
    Matrix out = identity();
    out.m[3][0] = x;
    out.m[3][1] = y;
    out.m[3][2] = z;
    return out;
}

Matrix Matrix::diag(float a, float b, float c, float d) {
    Matrix out;
    out.m[0][0] = a;
    out.m[1][1] = b;
    out.m[2][2] = c;
    out.m[3][3] = d;
    return out;
}

Matrix Matrix::fromRows(const float (&rows)[4][4]) {
    Matrix out;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            out.m[r][c] = rows[r][c];
        }
    }
    return out;
}

Matrix Matrix::operator*(const Matrix& other) const {
    // The product goes into a separate matrix, so both operands stay intact while they are read
    // and m = m * m works.
    Matrix out;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                const float product = m[r][k] * other.m[k][c];
                sum = sum + product;
            }
            out.m[r][c] = sum;
        }
    }
    return out;
}

// Exact comparison without tolerance: 0.0 equals -0.0, and a matrix holding a NaN is unequal even
// to itself.
bool Matrix::operator==(const Matrix& other) const {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            if (m[r][c] != other.m[r][c]) {
                return false;
            }
        }
    }
    return true;
}

} // namespace _GRAPHICS
