#pragma once

namespace _GRAPHICS {

// 4x4 single-precision matrix, row-major, for row vectors (p' = p * M): translation sits in
// the fourth row and A * B applies A first, then B.
struct Matrix {
    float m[4][4] = {};

    static Matrix identity();
    static Matrix translation(float x, float y, float z);
    static Matrix diag(float a, float b, float c, float d);
    // Rows (r0..r3) given as four values each.
    static Matrix fromRows(const float (&rows)[4][4]);

    Matrix operator*(const Matrix& other) const;
    bool operator==(const Matrix& other) const;
};

} // namespace _GRAPHICS
