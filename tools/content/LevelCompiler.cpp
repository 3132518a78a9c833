/*
 * Turns a level map of letters into the numeric records the game loads, and writes those records
 * out as text. compileLevel() hands the map to a Compiler, whose passes append to one shared
 * LevelData: boxes from the rock, then tiles, then items, spawn points and decorations. The
 * distances to open space must be known before the main tiles are chosen, and the sorting and
 * closing records come last because they depend on what was placed before. decorationOverlaps()
 * works beside this path, straight from the map and the tile pictures, and writeLevel() puts a
 * finished LevelData on a stream.
 */
#include "LevelCompiler.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <iomanip>
#include <stdexcept>

namespace content {

// The position in this table is what markers() stores as an item's reference, so 'a' is written as
// 2. Inserting or reordering entries changes the meaning of placements already written.
const std::vector<ItemKind>& itemKinds() {
    static const std::vector<ItemKind> kinds = {
        {'+', "item.health", 10}, {'p', "item.pistol", 12}, {'a', "item.automatic", 13},
        {'s', "item.spread", 14}, {'e', "item.emp", 15},    {'g', "item.god", 17},
    };
    return kinds;
}

namespace {

bool isSolid(char c) {
    return c == '#';
}

// Gives -1 for a letter that spawns no enemy, which markers() tests for. No letter yields 4, the
// value the closing spawn point in finishSections() carries.
int esTypeOf(char marker) {
    switch (marker) {
    case 'c':
        return 0;
    case 'd':
        return 1;
    case 'm':
        return 2;
    case 'w':
        return 3;
    case 'B':
        return 5;
    default:
        return -1;
    }
}

// Splits a horizontal run into boxes no wider than the collision window allows.
void addSplit(std::vector<LevelBox>& boxes, int x, int y, int w, int h, unsigned type) {
    // A run 1500 wide becomes pieces of 640, 640 and 220 laid end to end. A width of zero adds
    // nothing.
    while (w > 0) {
        const int piece = std::min(w, MAX_BOX_WIDTH);
        boxes.push_back({x, y, piece, h, type});
        x += piece;
        w -= piece;
    }
}

// Compiles one map and is then used up, since run() moves the result out. The passes talk to each
// other only through dist_ and out_.
class Compiler {
public:
    Compiler(const LevelSource& src, const TileSet& tiles, const ActorHeights& heights)
        : src_(src), tiles_(tiles), heights_(heights), cols_(src.columns()), rows_(src.rowCount()) {
    }

    LevelData run(std::vector<TilePlace> background) {
        // mainTiles() reads the distances, so they come first. The background has to be in its
        // layer before finishSections(), which sorts it with the others and counts it when looking
        // for the level's right end.
        computeDistances();
        geometry();
        mainTiles();
        middleTiles();
        markers();
        out_.layers[3] = std::move(background);
        finishSections();
        return std::move(out_);
    }

private:
    int x(int col) const { return src_.originX + col * CELL; }
    int y(int row) const { return src_.originY + row * CELL; }
    bool solid(int col, int row) const {
        // Outside the map counts as solid at the sides and bottom, open above.
        if (row >= rows_ || col < 0 || col >= cols_) {
            // True for the sides and for rows below the map. It is false only beside the map and
            // above it, so the sky stays open past the corners too.
            return row >= 0;
        }
        if (row < 0) {
            return false;
        }
        return isSolid(src_.at(col, row));
    }

    // A breadth-first search from every open cell at once. Each rock cell ends up with its number
    // of steps to the nearest open cell, diagonals counting as one: rock touching open space is 1,
    // the cell behind it 2. Cells that no search reaches keep 1 << 20, which reads as too deep to
    // draw.
    void computeDistances() {
        dist_.assign(static_cast<std::size_t>(cols_ * rows_), 1 << 20);
        std::deque<int> queue;
        for (int r = 0; r < rows_; ++r) {
            for (int c = 0; c < cols_; ++c) {
                if (!solid(c, r)) {
                    dist_[static_cast<std::size_t>(r * cols_ + c)] = 0;
                    queue.push_back(r * cols_ + c);
                }
            }
        }
        while (!queue.empty()) {
            const int i = queue.front();
            queue.pop_front();
            const int c = i % cols_, r = i / cols_;
            for (int dr = -1; dr <= 1; ++dr) {
                for (int dc = -1; dc <= 1; ++dc) {
                    const int nc = c + dc, nr = r + dr;
                    if (nc < 0 || nr < 0 || nc >= cols_ || nr >= rows_) {
                        continue;
                    }
                    auto& d = dist_[static_cast<std::size_t>(nr * cols_ + nc)];
                    // Only a shorter distance is stored and queued. That keeps finished cells from
                    // going round again and lets the loop end.
                    if (d > dist_[static_cast<std::size_t>(i)] + 1) {
                        d = dist_[static_cast<std::size_t>(i)] + 1;
                        queue.push_back(nr * cols_ + nc);
                    }
                }
            }
        }
    }
    int dist(int c, int r) const {
        if (c < 0 || r < 0 || c >= cols_ || r >= rows_) {
            return 1 << 20;
        }
        return dist_[static_cast<std::size_t>(r * cols_ + c)];
    }

    // Each scan follows a run of matching cells to its end, emits one strip for it and resumes
    // there. With the origin at 0, rock in columns 2 to 5 under open cells gives one floor at x
    // 64, 128 wide and 16 high.
    void geometry() {
        auto& boxes = out_.boxes;
        // Floors on top of solid runs, ceilings under them, platforms.
        for (int r = 0; r < rows_; ++r) {
            for (int c = 0; c < cols_;) {
                // The row above the map is open, so rock in the top row gets a floor as well.
                if (solid(c, r) && !solid(c, r - 1)) {
                    int e = c;
                    while (e < cols_ && solid(e, r) && !solid(e, r - 1)) {
                        ++e;
                    }
                    addSplit(boxes, x(c), y(r), (e - c) * CELL, FLOOR_THICKNESS, 1);
                    c = e;
                } else {
                    ++c;
                }
            }
            for (int c = 0; c < cols_;) {
                // The row below the map counts as solid, so the bottom row never gets a ceiling.
                if (solid(c, r) && !solid(c, r + 1) && r + 1 < rows_) {
                    int e = c;
                    while (e < cols_ && solid(e, r) && !solid(e, r + 1)) {
                        ++e;
                    }
                    // The strip lies against the cell's lower edge, 20 pixels down. In a ledge one
                    // cell thick the floor takes pixels 0 to 16 and this takes 20 to 32, so the
                    // two do not overlap.
                    addSplit(boxes, x(c), y(r) + CELL - CEILING_THICKNESS, (e - c) * CELL,
                             CEILING_THICKNESS, 11);
                    c = e;
                } else {
                    ++c;
                }
            }
            for (int c = 0; c < cols_;) {
                // Unlike the floors, this does not look at the cell above: stacked rows of '='
                // each get their own strip.
                if (src_.at(c, r) == '=') {
                    int e = c;
                    while (e < cols_ && src_.at(e, r) == '=') {
                        ++e;
                    }
                    addSplit(boxes, x(c), y(r), (e - c) * CELL, PLATFORM_THICKNESS, 2);
                    c = e;
                } else {
                    ++c;
                }
            }
        }
        // Walls on the exposed sides of solid columns, taller than the body wherever the
        // rock goes on below; invisible walls and the boss trigger by column.
        for (int c = 0; c < cols_; ++c) {
            // -1 is the left face of the column and 1 the right. Columns beyond the map are solid,
            // so rock at the map's edge gets no wall on its outer side.
            for (int side = -1; side <= 1; side += 2) {
                for (int r = 0; r < rows_;) {
                    if (solid(c, r) && !solid(c + side, r)) {
                        int e = r;
                        while (e < rows_ && solid(c, e) && !solid(c + side, e)) {
                            ++e;
                        }
                        const int top = y(r);
                        int bottom = y(e);
                        // The run ended because the neighbour became rock or the map ended, not
                        // because this column stopped. The wall then reaches 16 pixels further,
                        // down through the floor strip that starts beside it: with the origin at
                        // 0, a face on rows 3 and 4 runs from 96 to 176 instead of 160.
                        if (solid(c, e)) {
                            bottom += FLOOR_THICKNESS;
                        }
                        // The wall lies inside the rock's own cell, flush with the exposed face,
                        // so for a right face it starts 20 pixels in.
                        const int wx = side < 0 ? x(c) : x(c) + CELL - WALL_THICKNESS;
                        boxes.push_back({wx, top, WALL_THICKNESS, bottom - top, 0});
                        r = e;
                    } else {
                        ++r;
                    }
                }
            }
            // '~' is an invisible ceiling: the top of a map under open sky, which the player can
            // neither pass nor wall-jump on (a ceiling does not open the wall-jump window).
            for (char kind : {'|', '!', '~'}) {
                for (int r = 0; r < rows_;) {
                    if (src_.at(c, r) == kind) {
                        int e = r;
                        while (e < rows_ && src_.at(c, e) == kind) {
                            ++e;
                        }
                        // '|' gets the same type 0 as the rock walls, and '~' the same 11 as the
                        // ceilings under rock.
                        const unsigned type = kind == '!' ? 39u : (kind == '~' ? 11u : 0u);
                        if (kind == '!') {
                            // A trigger box also pushes the player out of itself whenever his
                            // picture changes (every 60 ms while running): a thin one in the
                            // column's middle pushes a walker through it instead of back.
                            boxes.push_back({x(c) + 12, y(r), TRIGGER_THICKNESS, (e - r) * CELL, type});
                        } else {
                            boxes.push_back({x(c), y(r), CELL, (e - r) * CELL, type});
                        }
                        r = e;
                    } else {
                        ++r;
                    }
                }
            }
        }
    }

    // Covers the rock with as few tiles as it can by trying the largest size first. The covered
    // grid keeps a later, smaller size from drawing over a block already placed, so the three
    // loops must stay in this order. Rock more than REACH steps from open space gets no tile at
    // all.
    void mainTiles() {
        auto& main = out_.layers[1];
        constexpr int REACH = 15; // rows the camera can see beyond open space
        std::vector<bool> covered(static_cast<std::size_t>(cols_ * rows_), false);
        auto cover = [&](int c0, int r0, int n) {
            for (int r = r0; r < r0 + n; ++r) {
                for (int c = c0; c < c0 + n; ++c) {
                    covered[static_cast<std::size_t>(r * cols_ + c)] = true;
                }
            }
        };
        // A block is taken whole or not at all: one cell that is open, too near the surface,
        // beyond REACH or already covered leaves the area to the smaller sizes. The least depth d
        // keeps the plain blocks off the surface, so cells at distance 1 always go to the last
        // loop, which picks edge pieces.
        auto blockAtLeast = [&](int c0, int r0, int n, int d) {
            if (c0 + n > cols_ || r0 + n > rows_) {
                return false;
            }
            for (int r = r0; r < r0 + n; ++r) {
                for (int c = c0; c < c0 + n; ++c) {
                    if (!solid(c, r) || dist(c, r) < d || dist(c, r) > REACH ||
                        covered[static_cast<std::size_t>(r * cols_ + c)]) {
                        return false;
                    }
                }
            }
            return true;
        };
        // Deep rock in 128-pixel blocks, then 64, then single cells with edges.
        for (int r = 0; r + 4 <= rows_; r += 4) {
            for (int c = 0; c + 4 <= cols_; c += 4) {
                if (blockAtLeast(c, r, 4, 3)) {
                    main.push_back({tiles_.variant("deep", c, r, 1), x(c), y(r)});
                    cover(c, r, 4);
                }
            }
        }
        for (int r = 0; r + 2 <= rows_; r += 2) {
            for (int c = 0; c + 2 <= cols_; c += 2) {
                if (blockAtLeast(c, r, 2, 2)) {
                    main.push_back({tiles_.variant("fill64", c, r, 2), x(c), y(r)});
                    cover(c, r, 2);
                }
            }
        }
        for (int r = 0; r < rows_; ++r) {
            for (int c = 0; c < cols_; ++c) {
                const char ch = src_.at(c, r);
                if (ch == '=') {
                    const bool l = src_.at(c - 1, r) == '=', rr = src_.at(c + 1, r) == '=';
                    // The left end is tested first, so a platform of a single cell takes
                    // "platleft". Three in a row give platleft, plat, platright.
                    const char* name = !l ? "platleft" : (!rr ? "platright" : "plat");
                    main.push_back({tiles_.variant(name, c, r, 3), x(c), y(r)});
                    continue;
                }
                if (!solid(c, r) || covered[static_cast<std::size_t>(r * cols_ + c)] ||
                    dist(c, r) > REACH) {
                    continue;
                }
                // When several sides are open the first test wins: above before below, and left
                // before right. The top of a pillar one cell wide is therefore "topleft". A cell
                // open only across a corner has none of these set and takes "fill".
                const bool up = !solid(c, r - 1), down = !solid(c, r + 1) && r + 1 < rows_;
                const bool left = !solid(c - 1, r), right = !solid(c + 1, r);
                std::string name;
                if (up) {
                    name = left ? "topleft" : (right ? "topright" : "top");
                } else if (down) {
                    name = left ? "bottomleft" : (right ? "bottomright" : "bottom");
                } else if (left) {
                    name = "left";
                } else if (right) {
                    name = "right";
                } else {
                    name = "fill";
                }
                main.push_back({tiles_.variant(name, c, r, 4), x(c), y(r)});
            }
        }
    }

    // Tells whether the cell belongs to a backdrop area. '!' and '^' are not among the refused
    // characters, so like the letters they follow their left and right neighbours and leave no
    // hole in the backdrop.
    bool backdrop(int c, int r) const {
        const char ch = src_.at(c, r);
        if (ch == ':') {
            return true;
        }
        if (ch == '.' || ch == '#' || ch == '=' || ch == '|' || ch == '~') {
            return false;
        }
        // A marker or decoration letter keeps the backdrop of the cell beside it.
        return src_.at(c - 1, r) == ':' || src_.at(c + 1, r) == ':';
    }

    void middleTiles() {
        auto& middle = out_.layers[2];
        if (tiles_.has("backdrop") || tiles_.has("backdrop.0")) {
            for (int r = 0; r < rows_; r += 2) {
                for (int c = 0; c < cols_; c += 2) {
                    // One piece serves a square of two by two cells, and a single backdrop cell
                    // among the four is enough to place it.
                    if (backdrop(c, r) || backdrop(c + 1, r) || backdrop(c, r + 1) ||
                        backdrop(c + 1, r + 1)) {
                        middle.push_back({tiles_.variant("backdrop", c, r, 5), x(c), y(r)});
                    }
                }
            }
        }
        // Camera bounds: blank tiles (never drawn) at the map's top and bottom edges, so
        // the view can reach every row of the map and no further.
        const int top = y(0), bottom = y(rows_);
        // Tile number 0 is the blank one. With 40 columns and the origin at 0 the pairs stand at x
        // 0, 128 and so on up to 1280, the map's right edge, which is why the loop includes cols_.
        for (int c = 0; c <= cols_; c += 4) {
            middle.push_back({0, x(c), top});
            middle.push_back({0, x(c), bottom});
        }
    }

    // The item, enemy and legend lookups are independent, so a letter found in more than one of
    // them produces a record for each.
    void markers() {
        const auto& kinds = itemKinds();
        for (int r = 0; r < rows_; ++r) {
            for (int c = 0; c < cols_; ++c) {
                const char ch = src_.at(c, r);
                // '^' marks a checkpoint for the route check: an empty cell to the game.
                if (ch == '.' || ch == ':' || ch == '#' || ch == '=' || ch == '|' || ch == '!' ||
                    ch == '^' || ch == '~') {
                    continue;
                }
                const int cellBottom = y(r) + CELL;
                bool used = false;
                for (std::size_t k = 0; k < kinds.size(); ++k) {
                    if (kinds[k].marker == ch) {
                        const int tn = tiles_.tn(kinds[k].tile);
                        // Centred in the cell and two pixels clear of its bottom: a picture 20
                        // wide and 16 high lands 6 pixels in, with its top 18 above the cell's
                        // bottom.
                        out_.items.push_back({static_cast<unsigned>(k),
                                              x(c) + (CELL - tiles_.width(tn)) / 2,
                                              cellBottom - tiles_.height(tn) - 2});
                        used = true;
                    }
                }
                const int es = esTypeOf(ch);
                if (es >= 0) {
                    const auto rule = src_.spawns.find(ch);
                    // An enemy letter on the map needs its own spawn line in the level, because
                    // there are no defaults to fall back on.
                    if (rule == src_.spawns.end()) {
                        throw std::runtime_error(src_.file.string() + ": marker '" +
                                                 std::string(1, ch) + "' has no spawn line");
                    }
                    const auto h = heights_.find(es);
                    // An actor without a listed height is treated as one cell tall.
                    const int height = h == heights_.end() ? CELL : h->second;
                    // Wall turrets hang where they are drawn; others stand on the cell's floor.
                    const int sy = es == 3 ? y(r) : cellBottom - height - 2;
                    out_.spawns.push_back({x(c), sy, rule->second.spType, es, rule->second.delay,
                                           rule->second.limit});
                    used = true;
                }
                const auto deco = src_.legend.find(ch);
                if (deco != src_.legend.end()) {
                    const int tn = tiles_.tn(deco->second.piece);
                    // The picture's bottom-left corner goes to the cell's bottom-left corner, so a
                    // large piece extends up and to the right. decorationOverlaps() assumes this
                    // same placement.
                    const int px = x(c), py = cellBottom - tiles_.height(tn);
                    if (deco->second.layer == "middle") {
                        out_.layers[2].push_back({tn, px, py});
                    } else if (deco->second.layer == "main") {
                        out_.layers[1].push_back({tn, px, py});
                    } else {
                        // The foreground scrolls 1.375 times as fast: place it so that it
                        // passes the marked spot when the player is mid-screen.
                        const int fx =
                            static_cast<int>(std::lround((px - 320 + 24) * 1.375)) + 320 - 24;
                        // Only x is scaled. The fixed point is 296; a piece marked at 1000 becomes
                        // 704 * 1.375 = 968, and with 296 added back it is placed at 1264.
                        out_.layers[0].push_back({tn, fx, py});
                    }
                    used = true;
                }
                // A letter nobody claimed stops the build, so a typing slip in the map cannot
                // vanish silently. 'S' is accepted without producing a record of its own.
                if (!used && ch != 'S') {
                    throw std::runtime_error(src_.file.string() + ": unknown map letter '" +
                                             std::string(1, ch) + "'");
                }
            }
        }
    }

    void finishSections() {
        // Found before the closing records are added, as both are placed 4000 beyond it. Tiles
        // count by their left edge, boxes by their right.
        int right = 0;
        for (const auto& layer : out_.layers) {
            for (const TilePlace& t : layer) {
                right = std::max(right, t.x);
            }
        }
        for (const LevelBox& b : out_.boxes) {
            right = std::max(right, b.x + b.w);
        }
        // The sorts are stable, so pieces at the same spot keep the order in which the passes
        // added them, for example a decoration after the backdrop tile behind it.
        for (auto& layer : out_.layers) {
            std::stable_sort(layer.begin(), layer.end(),
                             [](const TilePlace& a, const TilePlace& b) {
                                 return a.x != b.x ? a.x < b.x : a.y < b.y;
                             });
        }
        std::stable_sort(out_.boxes.begin(), out_.boxes.end(),
                         [](const LevelBox& a, const LevelBox& b) {
                             return a.x != b.x ? a.x < b.x : a.y < b.y;
                         });
        // The final box never collides: close the list with a harmless one far to the right.
        out_.boxes.push_back({right + 4000, src_.originY, 8, 8, 0});
        // Only x is compared. Spawn points in the same column stay in map order, from the top row
        // down.
        std::stable_sort(out_.spawns.begin(), out_.spawns.end(),
                         [](const LevelSpawn& a, const LevelSpawn& b) { return a.x < b.x; });
        // The last point never enters the window: close with one that spawns nothing.
        out_.spawns.push_back({right + 4000, src_.originY, 1, 4, 1000.0f, 1});
    }

    // These three are borrowed, not copied, and have to outlive the run.
    const LevelSource& src_;
    const TileSet& tiles_;
    const ActorHeights& heights_;
    int cols_;
    int rows_;
    // Row by row, indexed r * cols_ + c; 0 for an open cell. Filled by computeDistances().
    std::vector<int> dist_;
    LevelData out_;
};

} // namespace

// Works in map pixels without the level's origin, so dividing by CELL gives a cell directly. Each
// decoration yields at most one message, for the first covered cell met going down the picture row
// by row.
std::vector<std::string> decorationOverlaps(const LevelSource& source, const TileSet& tiles) {
    std::vector<std::string> out;
    for (int r = 0; r < source.rowCount(); ++r) {
        for (int c = 0; c < source.columns(); ++c) {
            const auto deco = source.legend.find(source.at(c, r));
            if (deco == source.legend.end() || deco->second.layer == "front" ||
                !tiles.has(deco->second.piece)) {
                continue;
            }
            // Tile numbers start at 1 and the pictures at 0.
            const Canvas& picture =
                tiles.pictures()[static_cast<std::size_t>(tiles.tn(deco->second.piece) - 1)];
            // The picture's bottom-left corner sits at the cell's bottom-left corner.
            const int left = c * CELL, top = (r + 1) * CELL - picture.height();
            std::string found;
            for (int py = 0; py < picture.height() && found.empty(); ++py) {
                for (int px = 0; px < picture.width() && found.empty(); ++px) {
                    if (!picture.opaque(px, py)) {
                        continue;
                    }
                    const int cc = (left + px) / CELL;
                    // Integer division rounds towards zero, so a pixel 5 above the map would count
                    // as row 0. It is given row -1 instead.
                    const int rr = top + py >= 0 ? (top + py) / CELL : -1;
                    const char under = source.at(cc, rr);
                    if (under == '#' || under == '=') {
                        found = std::string(under == '#' ? "rock" : "a platform") +
                                " at column " + std::to_string(cc) + ", row " +
                                std::to_string(rr);
                    }
                }
            }
            if (!found.empty()) {
                out.push_back("'" + std::string(1, source.at(c, r)) + "' (" +
                              deco->second.piece + ") at column " + std::to_string(c) +
                              ", row " + std::to_string(r) + " covers " + found);
            }
        }
    }
    return out;
}

LevelData compileLevel(const LevelSource& source, const TileSet& tiles, const ActorHeights& heights,
                       std::vector<TilePlace> background) {
    return Compiler(source, tiles, heights).run(std::move(background));
}

// Each section ends with "_", even an empty one, so a file always has seven of them: four for the
// layers, then boxes, items and spawn points.
void writeLevel(std::ostream& out, const LevelData& level) {
    out << "1.0\n";
    for (const auto& layer : level.layers) {
        for (const TilePlace& t : layer) {
            out << t.tn << '\n' << t.x << '\n' << t.y << '\n';
        }
        out << "_\n";
    }
    for (const LevelBox& b : level.boxes) {
        out << "B\n" << b.x << ' ' << b.y << ' ' << b.w << ' ' << b.h << ' ' << b.type << '\n';
    }
    out << "_\n";
    for (const LevelItem& i : level.items) {
        out << i.ref << ' ' << i.x << ' ' << i.y << '\n';
    }
    out << "_\n";
    for (const LevelSpawn& s : level.spawns) {
        // The delay is written as a whole number, halves rounded away from zero: 2.5 goes out as
        // 3.
        out << "spawn " << s.x << ' ' << s.y << ' ' << s.spType << ' ' << s.esType << ' '
            << static_cast<long long>(std::lround(s.delay)) << ' ' << s.limit << '\n';
    }
    out << "_\n";
}

} // namespace content
