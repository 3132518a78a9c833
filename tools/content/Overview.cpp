/*
 * Draws a whole built level as one shrunken PNG, with its platforms, triggers, items and enemies
 * marked in colour. drawOverview() reads the tile sheet, the tile rectangles and the .level
 * sections, takes the picture's extent from the main and middle layers, and then paints from back
 * to front. Apart from dot(), the Picture's drawing methods take world coordinates and do the
 * shrinking themselves. What is painted later covers what was there, so the order of the drawing
 * steps decides what stays visible.
 */
#include "Overview.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <fstream>
#include <vector>

#include "Content/ItemTypesFileReader.h"
#include "Content/LevelFileReader.h"
#include "Content/TilesFileReader.h"
#include "Platform/PngFile.h"
#include "Platform/Renderer.h"
#include "Reachability.h"

namespace content {

namespace fs = std::filesystem;

namespace {

// One picture pixel stands for shrink world pixels each way, and left and top are the world point
// at its upper left corner.
class Picture {
public:
    // The extra pixel makes room for a remainder: 1000 world pixels at a shrink of 3 need 334,
    // while the division gives 333.
    Picture(int left, int top, int width, int height, int shrink)
        : left_(left), top_(top), shrink_(shrink), w_(width / shrink + 1), h_(height / shrink + 1),
          px_(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_), 0xFF1A1830u) {}

    // A world pixel, point-sampled: only world pixels on the shrunk grid land.
    void world(int x, int y, std::uint32_t argb) {
        const int dx = x - left_, dy = y - top_;
        if (dx < 0 || dy < 0 || dx % shrink_ != 0 || dy % shrink_ != 0) {
            return;
        }
        dot(dx / shrink_, dy / shrink_, argb);
    }
    // A mark of a few picture pixels at a world point, whatever the shrink.
    void mark(int x, int y, int size, std::uint32_t argb) {
        // The mark is a square of 2 * size + 1 pixels: size 2 gives 5 by 5, and size 0 a single
        // dot.
        const int cx = (x - left_) / shrink_, cy = (y - top_) / shrink_;
        for (int j = -size; j <= size; ++j) {
            for (int i = -size; i <= size; ++i) {
                dot(cx + i, cy + j, argb);
            }
        }
    }
    // Runs from the picture pixel of the first world pixel to that of the last, both included, so
    // a line one world pixel wide still shows at any shrink. At a shrink of 4, a box 8 wide
    // starting 12 from the left fills columns 3 and 4.
    void rect(int x, int y, int w, int h, std::uint32_t argb) {
        for (int py = (y - top_) / shrink_; py <= (y + h - 1 - top_) / shrink_; ++py) {
            for (int px = (x - left_) / shrink_; px <= (x + w - 1 - left_) / shrink_; ++px) {
                dot(px, py, argb);
            }
        }
    }
    // All drawing ends here. Pixels outside the picture are dropped, so callers may let marks hang
    // over the edge.
    void dot(int px, int py, std::uint32_t argb) {
        if (px >= 0 && py >= 0 && px < w_ && py < h_) {
            px_[static_cast<std::size_t>(py) * static_cast<std::size_t>(w_) +
                static_cast<std::size_t>(px)] = argb;
        }
    }
    bool save(const fs::path& out) const {
        return Platform::savePng(out.string(), w_, h_, px_.data());
    }

private:
    // px_ is sized from w_ and h_ in the constructor, so these have to stay declared before it.
    int left_, top_, shrink_, w_, h_;
    std::vector<std::uint32_t> px_;
};

} // namespace

// Returns an empty string once the picture is written, otherwise a message saying what stopped it.
// A shrink below 1 is refused because Picture divides by it.
std::string drawOverview(const fs::path& gameDir, int level, const fs::path& out, int shrink,
                         bool route) {
    if (level < 1 || level > 3 || shrink < 1) {
        return "the level is 1 to 3 and the shrink at least 1";
    }
    const fs::path g = gameDir / "Graphics";
    const std::string n = "level" + std::to_string(level);
    Platform::PngPixels sheet;
    if (!Platform::loadPng((g / (n + ".png")).string(), sheet)) {
        return "cannot read " + (g / (n + ".png")).string();
    }
    const std::vector<TileRect> rects = readTilesFile((g / (n + ".tiles")).string());
    std::ifstream in(g / (n + ".level"));
    if (!in) {
        return "cannot read " + (g / (n + ".level")).string();
    }
    // The sections share one stream, so they are read in the order writeLevel() puts them: header,
    // four layers, boxes, items, spawn points.
    readLevelHeader(in);
    std::vector<TilePlacement> layers[4];
    for (auto& layer : layers) {
        // Tile numbers run from 0, the blank one, up to rects.size(), which is one more number
        // than there are rectangles.
        layer = readTileLayer(in, rects.size() + 1);
    }
    const std::vector<ShapeRecord> boxes = readShapeRecords(in);
    const std::vector<ItemPlacement> items = readItemPlacements(in);
    const std::vector<SpawnRecord> spawns = readSpawnRecords(in);
    // The picture spans the main and middle layers (the camera's own bounds).
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int l : {1, 2}) {
        for (const TilePlacement& t : layers[l]) {
            // A blank tile counts as a point without size. That way the camera-bound tiles still
            // stretch the picture to the map's top and bottom.
            const int w = t.tn == 0 ? 0 : rects[static_cast<std::size_t>(t.tn) - 1].right -
                                              rects[static_cast<std::size_t>(t.tn) - 1].left;
            const int h = t.tn == 0 ? 0 : rects[static_cast<std::size_t>(t.tn) - 1].bottom -
                                              rects[static_cast<std::size_t>(t.tn) - 1].top;
            left = std::min(left, t.dx);
            top = std::min(top, t.dy);
            right = std::max(right, t.dx + w);
            bottom = std::max(bottom, t.dy + h);
        }
    }
    // With no tiles in either layer the limits keep their starting values, and left stays above
    // right.
    if (left >= right || top >= bottom) {
        return "the level has no main or middle tiles";
    }
    left = std::min(left, 0);
    Picture pic(left, top, right - left, bottom - top, shrink);
    // Middle first, so that the main layer covers it.
    for (int l : {2, 1}) {
        for (const TilePlacement& t : layers[l]) {
            if (t.tn == 0) {
                continue;
            }
            const TileRect& r = rects[static_cast<std::size_t>(t.tn) - 1];
            for (int y = r.top; y < r.bottom; ++y) {
                for (int x = r.left; x < r.right; ++x) {
                    if (x < 0 || y < 0 || x >= sheet.width || y >= sheet.height) {
                        continue;
                    }
                    const std::uint32_t p =
                        sheet.argb[static_cast<std::size_t>(y) * sheet.width + x];
                    // Pixels at least half opaque are painted solid and the rest are left out;
                    // nothing is blended.
                    if ((p >> 24) >= 0x80) {
                        pic.world(t.dx + x - r.left, t.dy + y - r.top, p | 0xFF000000u);
                    }
                }
            }
        }
    }
    // Ticks fall on multiples of 320 in world coordinates, with longer ones at each 1600. If left
    // is -500, the remainder is -180 and the first tick stands at -320. The lengths grow with
    // shrink, so they stay 4 or 10 picture pixels.
    for (int x = left - left % 320; x < right; x += 320) {
        pic.rect(x, top, 1, x % 1600 == 0 ? 10 * shrink : 4 * shrink, 0xFFFFFFFFu);
    }
    for (int y = top - top % 320; y < bottom; y += 320) {
        pic.rect(left, y, y % 1600 == 0 ? 10 * shrink : 4 * shrink, 1, 0xFFFFFFFFu);
    }
    for (const ShapeRecord& b : boxes) {
        if (b.id == 2) {
            // Drawn at half height, but never thinner than one picture pixel's worth of world.
            pic.rect(b.x, b.y, b.width, std::max(b.height / 2, shrink), 0xFF40E0FFu);
        } else if (b.id == 39) {
            pic.rect(b.x + 12, b.y, 8, b.height, 0xFFFF30FFu);
        }
    }
    for (const ItemPlacement& i : items) {
        pic.mark(i.x + 8, i.y + 8, 2, 0xFFFFE020u);
    }
    for (const SpawnRecord& s : spawns) {
        pic.mark(s.x + 16, s.y + 16, s.esType == 5 ? 4 : 2, s.esType == 5 ? 0xFFFFFFFFu : 0xFFFF3020u);
    }
    pic.mark(300 + 24, 250 + 30, 3, 0xFF30FF50u);
    // The .level sections carry no exit, so its place is given here by level. 0 means no exit line
    // is drawn, and the route search receives the same value.
    const int exitX = level == 1 ? 9350 : (level == 2 ? 9600 : 0);
    if (exitX > 0) {
        pic.rect(exitX, top, 2 * shrink, bottom - top, 0xFFFF9020u);
    }
    if (route) {
        RouteMap map;
        map.exitX = exitX;
        const std::vector<ItemTypeRecord> types = readItemTypes((g / (n + ".items")).string());
        for (const ShapeRecord& b : boxes) {
            map.boxes.push_back({b.x, b.y, b.width, b.height, b.id});
        }
        for (const ItemPlacement& i : items) {
            // An item whose reference lies past the end of the type table is left out of the route
            // search, as it has no size to look up.
            if (i.shallowItemRef < types.size()) {
                map.pickups.push_back({i.x, i.y, types[i.shallowItemRef].width,
                                       types[i.shallowItemRef].height, 10});
            }
        }
        const RouteResult r = findRouteAt20(map);
        for (std::size_t i = 0; i < r.waypoints.size(); ++i) {
            const auto [x, y] = r.waypoints[i];
            if (i > 0) {
                const auto [px, py] = r.waypoints[i - 1];
                // Seven dots at eighths of the way join each waypoint to the one before. A step of
                // 80 to the right puts them 10 world pixels apart.
                for (int k = 1; k < 8; ++k) {
                    pic.mark(px + 24 + (x - px) * k / 8, py + 56 + (y - py) * k / 8, 0, 0xFF30FF60u);
                }
            }
            pic.mark(x + 24, y + 56, 1, 0xFFFFFFFFu);
        }
    }
    if (!pic.save(out)) {
        return "cannot write " + out.string();
    }
    return "";
}

} // namespace content
