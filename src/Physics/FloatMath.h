#pragma once

// Single-precision wrappers over the double-precision library functions: the argument is widened,
// the library result rounded back to float.
float floatCeil(float value);
float floatFloor(float value);
float floatSqrt(float value);
float floatCos(float radians);
float floatSin(float radians);
