#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace content {

struct LevelSource;

// A box of the level geometry or a pickup, in world pixels; `type` is the collision type.
struct RouteBox {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    unsigned type = 0;
};

// What the route analysis reads: the level's own collision boxes, its pickups, its goal and the
// checkpoints (groups of world cells that every route must pass).
struct RouteMap {
    std::vector<RouteBox> boxes; // in the level file's order (ascending x)
    std::vector<RouteBox> pickups;
    int exitX = 0; // the player's x past it ends the level; 0: touching the trigger is the goal
    std::vector<std::vector<std::pair<int, int>>> checkpoints; // world (column, row) cells
    int startX = 300;
    int startY = 250;
};

// The movement the analysis plays. A route is a chain of moves, each simulated with the game's
// own collision boxes and push-out rule and the player's movement figures (run, jump, air jump,
// wall jump), from input patterns a player can press: `proof` tries a plain set of patterns at
// both the 20 ms steps of the headless driver and 60 steps a second, and only a route found at
// both counts; `search` (used to look for shortcuts) tries a denser set at 20 ms steps, with
// running jumps and walk-offs with two air jumps.
enum class Moves { proof, search };

struct RouteResult {
    bool reachable = false;
    double cells = 0;    // length of the shortest route, in cells travelled
    int doubleJumps = 0; // air jumps on that route
    int wallJumps = 0;
    std::vector<std::pair<int, int>> waypoints; // the route's landings, world pixels (x, y)
    std::vector<bool> pickupReached;            // per pickup
};

struct RouteOptions {
    Moves moves = Moves::proof;
    bool airJumps = true;
    bool wallJumps = true;
    std::vector<std::pair<int, int>> blocked; // world cells the player may not enter
};

// The shortest route from the start to the goal under the options.
RouteResult findRoute(const RouteMap& map, const RouteOptions& options);

// The proof's shortest route at 20 ms steps alone (for pictures of the route).
RouteResult findRouteAt20(const RouteMap& map);

// Everything the level check demands of a map, as broken demands ("what is wrong"), and the
// figures it prints (the route's length and jumps, what each checkpoint blocks) in `figures`.
std::vector<std::string> checkRouteMap(const RouteMap& map, std::vector<std::string>& figures);

// The checkpoints of a level source: each 4-connected group of '^' cells, in world cells.
std::vector<std::vector<std::pair<int, int>>> checkpointsOf(const LevelSource& source);

// The route check of every level of a built pack: the geometry, pickups and goal from the pack,
// the checkpoints (map letter '^') from the level sources in contentDir. Broken demands are
// "levelN.level: route: what is wrong"; the figures are printed to standard output.
// `onlyLevel` 1 to 3 checks that level alone.
std::vector<std::string> checkRoutes(const std::filesystem::path& gameDir,
                                     const std::filesystem::path& contentDir, int onlyLevel = 0);

} // namespace content
