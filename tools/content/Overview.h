#pragma once

#include <filesystem>
#include <string>

namespace content {

// Draws a whole level of a built pack into one picture, shrunk by a whole factor: the middle and
// main layers' tiles over a plain dusk colour, then marks read from the level's own sections:
// platforms (cyan lines), the boss trigger (magenta), pickups (yellow), spawn points (red, the
// boss white), the start (green) and the exit line (orange), with ticks every 10 cells along
// the top and left edges; with `route`, the landings of the shortest route the route check finds
// (white, joined in order by green dots). Returns an empty string, or what went wrong.
std::string drawOverview(const std::filesystem::path& gameDir, int level,
                         const std::filesystem::path& out, int shrink, bool route = false);

} // namespace content
