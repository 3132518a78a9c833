#pragma once

#include <cstddef>
#include <string>

// How much one content file may declare. Far above what the pack holds (a level has under 3,000
// tiles in a layer and under 150 boxes; a frame has at most 3 boxes), so that much larger levels
// still load, but low enough that a damaged or hostile file cannot make a step or a load stall.
// What lies beyond a limit is read past (the sections after it stay where they are) and
// dropped, and the player is told once.
namespace ContentLimits {

inline constexpr std::size_t kTilesPerLayer = 250'000;
inline constexpr std::size_t kBoxesPerLevel = 20'000;
inline constexpr std::size_t kItemPlacements = 2'000;
inline constexpr std::size_t kSpawnPoints = 5'000;
inline constexpr std::size_t kTileRecords = 10'000;
inline constexpr std::size_t kItemTypes = 1'000;
inline constexpr std::size_t kBoxesPerFrame = 64;
inline constexpr std::size_t kFramesPerAnimation = 1'024;
inline constexpr std::size_t kAnimationsPerSlot = 256;

// Tells on standard error (once per run for each file and kind) that `where` holds more `what`
// than `limit`, and that the rest is ignored.
void reportOverLimit(const std::string& where, const char* what, std::size_t limit);

} // namespace ContentLimits
