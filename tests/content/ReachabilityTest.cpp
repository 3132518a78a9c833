// The route check on small hand-made maps, compiled by the real level compiler: what it finds
// reachable, the moves it needs, the shortcuts and the pickups it cannot reach.
#include "LevelCompiler.h"
#include "LevelSource.h"
#include "Reachability.h"

#include <gtest/gtest.h>

#include "support/PlainTiles.h"

#include <string>
#include <vector>

using namespace content;

namespace {

using testsupport::plainTiles;

// A map whose top-left cell is at world (0, -32 * rowsAbove): the player starts at (300, 250)
// as in the game, so the floor under the start is world row 11 (y 352). The goal is the exit
// line at exitX, or the trigger ('!') when exitX is 0.
RouteMap mapOf(const std::vector<std::string>& rows, int rowsAbove, int exitX) {
    LevelSource src;
    src.number = 1;
    src.originY = -32 * rowsAbove;
    src.rows = rows;
    std::size_t width = 0;
    for (const std::string& r : rows) {
        width = std::max(width, r.size());
    }
    for (std::string& r : src.rows) {
        r.resize(width, '.');
    }
    const TileSet tiles = plainTiles();
    const LevelData data = compileLevel(src, tiles, {}, {});
    RouteMap map;
    for (const LevelBox& b : data.boxes) {
        map.boxes.push_back({b.x, b.y, b.w, b.h, b.type});
    }
    for (const LevelItem& i : data.items) {
        map.pickups.push_back({i.x, i.y, 24, 20, 10});
    }
    map.exitX = exitX;
    map.checkpoints = checkpointsOf(src);
    return map;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) {
        out += l + "\n";
    }
    return out;
}

// A map drawn from rows of text: `sky` rows above world row 0, the floor under the start (300,
// 250) at world row 11. Cells are given as (column, world row).
class Sketch {
public:
    Sketch(int width, int sky, int below) : sky_(sky), rows_(static_cast<std::size_t>(sky + 12 + below),
                                                          std::string(static_cast<std::size_t>(width), '#')) {}
    Sketch& fill(int c0, int c1, int r0, int r1, char ch) {
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c) {
                rows_[static_cast<std::size_t>(r + sky_)][static_cast<std::size_t>(c)] = ch;
            }
        }
        return *this;
    }
    RouteMap map(int exitX) const { return mapOf(rows_, sky_, exitX); }

private:
    int sky_;
    std::vector<std::string> rows_;
};

// Open ground from column 1 to 58 with open sky above it (no ceiling: the map's top is open).
Sketch field(int sky) {
    Sketch s(60, sky, 3);
    s.fill(1, 58, -sky, 10, '.');
    return s;
}

// A gap of `cells` columns in the ground, over a pit 14 rows deep.
RouteMap gapMap(int cells) {
    Sketch s(60, 4, 16);
    s.fill(1, 58, -4, 10, '.');
    s.fill(16, 15 + cells, 11, 24, '.');
    return s.map(1500);
}

// A wall 9 rows tall on the ground, with a low tunnel under it (the checkpoint). `closed`: the
// sky is closed just above the wall's top by an invisible ceiling.
RouteMap tunnelMap(bool closed) {
    Sketch s = field(4);
    s.fill(30, 31, 2, 10, '#');           // the wall
    s.fill(27, 34, 12, 13, '.');          // the tunnel under it
    s.fill(27, 29, 11, 11, '.');          // its mouths
    s.fill(32, 34, 11, 11, '.');
    s.fill(30, 31, 12, 13, '^');          // every route is meant to pass here
    if (closed) {
        s.fill(1, 58, 1, 1, '~');
    }
    return s.map(1500);
}

// A chimney three cells wide and 14 rows tall from the start's floor to a ledge with the goal.
RouteMap chimneyMap() {
    Sketch s(40, 8, 3);
    s.fill(8, 10, -3, 10, '.');            // the chimney around the start (column 9)
    s.fill(8, 38, -7, -4, '.');            // the ledge at its top (floor at world row -3)
    s.fill(30, 30, -7, -4, '!');           // the goal: a trigger on the ledge
    return s.map(0);
}

struct RouteCase {
    const char* name;
    RouteMap map;
    bool airJumps;
    bool wallJumps;
    bool reachable;
    int doubleJumps; // at least this many on the shortest route
    int wallJumpsAtLeast;
};

std::vector<RouteCase> routeCases() {
    return {
        {"OpenGroundIsWalked", field(4).map(1500), true, true, true, 0, 0},
        {"GapOfSixteenTakesADoubleJump", gapMap(16), true, false, true, 1, 0},
        {"GapOfSixteenWithoutTheDoubleJump", gapMap(16), false, false, false, 0, 0},
        {"GapOneCellTooWide", gapMap(17), true, false, false, 0, 0},
        {"ChimneyTakesWallJumps", chimneyMap(), true, true, true, 0, 1},
        {"ChimneyWithoutTheWallJump", chimneyMap(), true, false, false, 0, 0},
    };
}

TEST(Reachability, MovesAndTheirReach) {
    for (const RouteCase& c : routeCases()) {
        SCOPED_TRACE(c.name);
        RouteOptions options;
        options.airJumps = c.airJumps;
        options.wallJumps = c.wallJumps;
        const RouteResult r = findRoute(c.map, options);
        EXPECT_EQ(r.reachable, c.reachable);
        if (c.reachable) {
            EXPECT_GE(r.doubleJumps, c.doubleJumps);
            EXPECT_GE(r.wallJumps, c.wallJumpsAtLeast);
            EXPECT_GT(r.cells, 10.0);
        }
    }
}

struct CheckCase {
    const char* name;
    RouteMap map;
    const char* expected; // a part of a broken demand the check must name ("" for none)
    const char* absent;   // a part that must not be named
};

std::vector<CheckCase> checkCases() {
    RouteMap pickup = field(4).map(1500);
    pickup.pickups.push_back({600, -300, 24, 20, 10}); // high in the open sky: out of reach
    pickup.pickups.push_back({800, 320, 24, 20, 10});  // on the ground
    return {
        {"ShortcutOverTheTop", tunnelMap(false), "checkpoint 1 (x 960..1024, y 384..448) is not on every route", ""},
        {"TopClosedKeepsTheCheckpoint", tunnelMap(true), "", "checkpoint 1"},
        {"UnreachablePickup", pickup, "the pickup at (600, -300) cannot be reached", "(800, 320)"},
        {"NeitherMoveNeeded", field(4).map(1500), "needs no double jump", ""},
    };
}

TEST(Reachability, TheCheckNamesWhatIsWrong) {
    for (const CheckCase& c : checkCases()) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> figures;
        const std::string problems = joined(checkRouteMap(c.map, figures));
        if (*c.expected != '\0') {
            EXPECT_NE(problems.find(c.expected), std::string::npos) << problems;
        }
        if (*c.absent != '\0') {
            EXPECT_EQ(problems.find(c.absent), std::string::npos) << problems;
        }
    }
}

} // namespace
