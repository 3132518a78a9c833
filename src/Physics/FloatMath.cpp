/*
 * Stateless float helpers that compute in double and narrow only the value they return.
 */
#include "Physics/FloatMath.h"

#include <cmath>

float floatCeil(float value) {
    return static_cast<float>(std::ceil(static_cast<double>(value)));
}

float floatFloor(float value) {
    return static_cast<float>(std::floor(static_cast<double>(value)));
}

// A value below zero yields NaN, which callers must rule out themselves.
float floatSqrt(float value) {
    return static_cast<float>(std::sqrt(static_cast<double>(value)));
}

float floatCos(float radians) {
    return static_cast<float>(std::cos(static_cast<double>(radians)));
}

float floatSin(float radians) {
    return static_cast<float>(std::sin(static_cast<double>(radians)));
}
