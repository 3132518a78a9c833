#pragma once

#include <cstdint>

// Three single-precision components; z exists for the drawing interface and game code keeps it 0.
// Every operation rounds each result component to float.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}

    Vector3& operator+=(const Vector3& other);
    bool operator==(const Vector3& other) const = default;
};

Vector3 operator+(const Vector3& a, const Vector3& b);
Vector3 operator-(const Vector3& a, const Vector3& b);
Vector3 operator-(const Vector3& a);
Vector3 operator*(const Vector3& a, float s);
Vector3 operator*(float s, const Vector3& a);
// Multiplies by the single-precision reciprocal, not a true per-component division.
Vector3 operator/(const Vector3& a, float s);

// 2D helpers: z is ignored.
float length2D(const Vector3& a);
float dot2D(const Vector3& a, const Vector3& b);
Vector3 normalize2D(const Vector3& a);
Vector3 perpendicular(const Vector3& a);

// Integer rectangle in the platform's layout; right and bottom are exclusive.
struct Rectangle {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    std::int32_t width() const { return right - left; }
    std::int32_t height() const { return bottom - top; }
    bool operator==(const Rectangle& other) const = default;
};

// The player's hand points, relative to the player's position: where a weapon with no grip is
// placed so that its hand (its draw centre, 8, 7) lies on the player's front hand, drawn at
// (42, 18) of the 48 x 60 frame facing right and at (6, 18) mirrored.
inline constexpr Vector3 handRight(34.0f, 11.0f, 0.0f);
inline constexpr Vector3 handLeft(-2.0f, 10.0f, 0.0f);
// Wall turret geometry: the point it turns about inside its image, and its muzzle relative to
// that pivot before the turret's rotation.
inline constexpr Vector3 WALL_TURRET_PIVOT(27.0f, 25.0f, 0.0f);
inline constexpr Vector3 WALL_TURRET_MUZZLE(48.0f, 0.0f, 0.0f);
