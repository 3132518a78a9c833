/*
 * Implements the vector arithmetic in layers: addition goes through +=, division through
 * multiplication, and normalising through length and division. Rounding in a lower operation
 * therefore carries into those above it.
 */
#include "Physics/Vector3.h"

#include "Physics/FloatMath.h"

// Each component is computed in its own float statement so that no intermediate is kept wider
// or fused with the next operation.

Vector3& Vector3::operator+=(const Vector3& other) {
    x = x + other.x;
    y = y + other.y;
    z = z + other.z;
    return *this;
}

Vector3 operator+(const Vector3& a, const Vector3& b) {
    Vector3 r = a;
    r += b;
    return r;
}

Vector3 operator-(const Vector3& a, const Vector3& b) {
    const float x = a.x - b.x;
    const float y = a.y - b.y;
    const float z = a.z - b.z;
    return Vector3(x, y, z);
}

Vector3 operator-(const Vector3& a) {
    return Vector3(-a.x, -a.y, -a.z);
}

Vector3 operator*(const Vector3& a, float s) {
    const float x = a.x * s;
    const float y = a.y * s;
    const float z = a.z * s;
    return Vector3(x, y, z);
}

Vector3 operator*(float s, const Vector3& a) {
    return a * s;
}

// A zero divisor is not caught: the reciprocal becomes infinite, and zero components turn into
// NaN.
Vector3 operator/(const Vector3& a, float s) {
    const float reciprocal = 1.0f / s;
    return a * reciprocal;
}

float length2D(const Vector3& a) {
    const float xx = a.x * a.x;
    const float yy = a.y * a.y;
    const float sum = xx + yy;
    return floatSqrt(sum);
}

float dot2D(const Vector3& a, const Vector3& b) {
    const float xx = a.x * b.x;
    const float yy = a.y * b.y;
    return xx + yy;
}

// (3, 4, 0) has length 5 and becomes about (0.6, 0.8, 0). A zero vector gives NaN, so callers need
// a nonzero length.
Vector3 normalize2D(const Vector3& a) {
    return a / length2D(a);
}

// A quarter turn that keeps the 2D length: (1, 0) becomes (0, 1).
Vector3 perpendicular(const Vector3& a) {
    return Vector3(-a.y, a.x, 0.0f);
}
