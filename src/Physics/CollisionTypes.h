#pragma once

#include <array>
#include <cstdint>

namespace _PHYSICS {

// Collision types with a role in the game; the others are known only by number.
enum CollisionType : std::uint32_t {
    TYPE_WALL = 0,
    TYPE_FLOOR = 1,
    TYPE_PLATFORM = 2,
    TYPE_PLAYER_BODY = 3,
    TYPE_PLAYER_SHOT = 4,
    TYPE_PLAYER_MELEE = 5,
    TYPE_ENEMY_BODY = 6,
    TYPE_ENEMY_HURTS = 7,
    TYPE_ENEMY_BODY_PASS = 8,
    TYPE_FEET = 9,
    TYPE_HEALTH_PICKUP = 10,
    TYPE_CEILING = 11,
    TYPE_PISTOL_PICKUP = 12,
    TYPE_AUTOMATIC_PICKUP = 13,
    TYPE_SPREAD_SHOT_PICKUP = 14,
    TYPE_EMP_PICKUP = 15,
    TYPE_GOD_PICKUP = 17,
    TYPE_SPAWN_TRIGGER = 39,
};

// Types 0 to 39 have a handler entry; every larger type has none and an empty filter.
inline constexpr int COLLISION_TYPE_COUNT = 40;

// Bit k of entry t is set when a shape of type t is tested against shapes of type k.
extern const std::array<std::uint64_t, COLLISION_TYPE_COUNT> FILTER_MASKS;

// Whether a shape of type `type` is tested against a shape of type `other`.
bool filterAccepts(std::uint32_t type, std::uint32_t other);

} // namespace _PHYSICS
