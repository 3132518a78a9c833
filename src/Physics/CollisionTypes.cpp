/*
 * Builds a table holding one 64-bit mask per collision type and answers filter queries from it.
 * Types given no row keep an empty mask and accept nothing. The relation is one-way: row 4 holds
 * bit 8, yet row 8 is empty, so argument order matters.
 */
#include "Physics/CollisionTypes.h"

#include <initializer_list>

namespace _PHYSICS {

namespace {

// Sets one bit per listed number, so {6, 8} gives 64 + 256 = 320. Numbers must lie in 0 to 63 for
// the shift to be defined.
constexpr std::uint64_t maskOf(std::initializer_list<int> types) {
    std::uint64_t mask = 0;
    for (int t : types) {
        mask |= std::uint64_t{1} << t;
    }
    return mask;
}

// The player's body meets everything but floors (the feet stand on those), itself, its own
// shots and melee, feet and its weapon shapes.
constexpr std::uint64_t playerBodyMask() {
    const std::uint64_t all = (std::uint64_t{1} << COLLISION_TYPE_COUNT) - 1;
    return all & ~maskOf({1, 3, 4, 5, 9, 20, 21, 22, 23});
}

constexpr std::array<std::uint64_t, COLLISION_TYPE_COUNT> buildMasks() {
    std::array<std::uint64_t, COLLISION_TYPE_COUNT> masks{};
    masks[3] = playerBodyMask();
    masks[4] = maskOf({0, 1, 6, 8, 11});
    masks[5] = maskOf({6, 8});
    masks[6] = maskOf({0, 1, 2, 4, 5, 11, 20, 21, 22, 23});
    masks[9] = maskOf({1, 2, 7, 8});
    masks[20] = maskOf({0, 1, 6, 8, 10, 11});
    masks[21] = maskOf({0, 1, 6, 8, 10, 11});
    masks[22] = maskOf({6, 8});
    masks[23] = maskOf({6});
    for (int t : {24, 31, 32, 36, 37, 38}) {
        masks[t] = maskOf({3});
    }
    for (int t : {25, 26, 27, 28, 29, 30, 33, 34, 35}) {
        masks[t] = maskOf({0, 1, 3, 11});
    }
    return masks;
}

} // namespace

const std::array<std::uint64_t, COLLISION_TYPE_COUNT> FILTER_MASKS = buildMasks();

bool filterAccepts(std::uint32_t type, std::uint32_t other) {
    // The bound of 64 keeps the shift defined; others from 40 to 63 pass it but find no bit set.
    if (type >= static_cast<std::uint32_t>(COLLISION_TYPE_COUNT) || other >= 64) {
        return false;
    }
    return ((FILTER_MASKS[type] >> other) & 1u) != 0;
}

} // namespace _PHYSICS
