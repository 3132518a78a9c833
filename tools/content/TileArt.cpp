#include "TileArt.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace content {

namespace {

void outlineInRamps(Canvas& c, const Palette& p, Argb fallback);

constexpr double PI = 3.14159265358979323846;
// lround sends halves away from zero, so 2.5 gives 3 and -2.5 gives -3, and offsets mirrored about
// a centre stay symmetric.
int iround(double v) {
    return static_cast<int>(std::lround(v));
}

// Marks the sides of a tile that face open space. addTerrain fills it by position, as in {true,
// false, true, false} for up and left, so the member order must stay up, down, left, right.
struct Edges {
    bool up = false, down = false, left = false, right = false;
};

// ---------------------------------------------------------------------------------------------
// Terrain. Each theme paints a body texture, then the exposed edges.

struct Terrain {
    // Chooses the branch in paintBody and paintEdges; a name other than forest or facility gets
    // the clinical look.
    std::string theme;
    std::vector<Argb> body; // dark -> light, at least 4
    std::vector<Argb> lip;  // surface, dark -> light, at least 4
    // Its order is a contract with the painters: forest keeps stones in 0 to 2 and root bark in 3,
    // facility keeps rust in 0 and 1 and hazard colours in 2 and 3.
    std::vector<Argb> accent;
};

// Clamps the index, which lets callers write baseTone - 1 or baseTone + 2 without checking: -1
// gives the first entry, and 4 on a four-entry ramp gives the last. The ramp must not be empty,
// since the upper bound would then be -1.
Argb rampAt(const std::vector<Argb>& ramp, int i) {
    return ramp[static_cast<std::size_t>(std::clamp(i, 0, static_cast<int>(ramp.size()) - 1))];
}

// Body texture of a w x h block at world-cell (cx, cy); `depth` darkens deep rock.
void paintBody(Canvas& c, const Terrain& t, int cx, int cy, int variant, int depth) {
    const int w = c.width(), h = c.height();
    // Depth 0 starts at tone 2, depth 1 at tone 1, and anything deeper at tone 0, which leaves no
    // darker step for shadows.
    const int baseTone = std::max(0, 2 - depth);
    c.fillRect(0, 0, w, h, rampAt(t.body, baseTone));
    if (t.theme == "forest") {
        // Soil with buried stones and a few roots.
        const int stones = w * h / 260;
        // The count follows the area, so density stays the same across tile sizes: 3 stones for 32
        // x 32, 15 for 64 x 64 and 63 for 128 x 128.
        for (int i = 0; i < stones; ++i) {
            const std::uint32_t hsh = hash3(cx * 7 + i, cy * 5 + variant, 11);
            // One hash supplies several values: the whole number modulo the width gives x, the
            // bits from 8 up give y, and the bits from 16 up give the radius, here 2 to 5.
            const int sx = static_cast<int>(hsh % static_cast<unsigned>(w));
            const int sy = static_cast<int>((hsh >> 8) % static_cast<unsigned>(h));
            const int rx = 2 + static_cast<int>((hsh >> 16) % 4), ry = 1 + rx / 2;
            c.fillEllipse(sx, sy, rx, ry, rampAt(t.accent, std::max(0, 1 - depth)));
            // Lights the top row and shades the bottom row of the stone, so the light seems to
            // come from above.
            c.fillRect(sx - rx + 1, sy - ry, rx, 1, rampAt(t.accent, 2 - depth));
            c.fillRect(sx - rx + 1, sy + ry, rx * 2 - 1, 1, rampAt(t.body, baseTone - 1));
        }
        for (int i = 0; i < w * h / 300; ++i) { // darker soil clumps
            const std::uint32_t hsh = hash3(cx * 3 + i, cy * 9 + variant, 12);
            const int sx = static_cast<int>(hsh % static_cast<unsigned>(w));
            const int sy = static_cast<int>((hsh >> 8) % static_cast<unsigned>(h));
            c.fillRect(sx, sy, 3, 2, rampAt(t.body, baseTone - 1));
            c.fillRect(sx + 1, sy - 1, 2, 1, rampAt(t.body, baseTone + 1));
        }
        if (variant % 3 == 1 && depth == 0) { // a root
            // Starts between 6 and 25, so the bend 5 pixels further right reaches 30 at most and
            // stays inside a 32-pixel tile.
            const int rx = static_cast<int>(hash3(cx, cy, 13) % 20) + 6;
            c.thickLine(rx, 0, rx + 5, h / 2, 1, rampAt(t.accent, 3));
            c.line(rx + 5, h / 2, rx + 2, h - 4, rampAt(t.accent, 3));
        }
    } else if (t.theme == "facility") {
        // Concrete blocks with offset seams, rust stains and rivets.
        for (int y = 0; y < h; y += 16) {
            c.fillRect(0, y, w, 1, rampAt(t.body, baseTone - 1));
            // Shifts alternate courses by half a block: with cy 0 the seams of the first course
            // fall at x 0 and those of the second at x 16. Adding cy lets the pattern start on
            // either phase.
            const int off = ((y / 16 + cy) % 2) * 16;
            for (int x = off; x < w; x += 32) {
                c.fillRect(x, y, 1, 16, rampAt(t.body, baseTone - 1));
                // In a shifted course this runs past the tile, from 17 to 46 on a 32-pixel canvas,
                // so it relies on Canvas clipping.
                c.fillRect(x + 1, y + 1, 30, 1, rampAt(t.body, baseTone + 1));
            }
        }
        for (int i = 0; i < w * h / 512; ++i) {
            const std::uint32_t hsh = hash3(cx + i * 13, cy, 21 + variant);
            const int sx = static_cast<int>(hsh % static_cast<unsigned>(w));
            const int sy = static_cast<int>((hsh >> 8) % static_cast<unsigned>(h));
            const int len = 4 + static_cast<int>((hsh >> 16) % 10);
            // Stains are 4 to 13 pixels long. The second column stops at half the length, which
            // makes the stain taper towards its foot.
            for (int k = 0; k < len; ++k) { // a stain running down
                c.set(sx, sy + k, rampAt(t.accent, depth > 0 ? 0 : 1));
                if (k < len / 2) {
                    c.set(sx + 1, sy + k, rampAt(t.accent, 0));
                }
            }
        }
        if (variant % 2 == 0) {
            // A rivet is a light pixel above a dark one. On a 32-pixel tile they land at x 6 and
            // 26.
            for (int x = 6; x < w; x += 20) {
                c.set(x, 8, rampAt(t.body, baseTone + 2));
                c.set(x, 9, rampAt(t.body, baseTone - 1));
            }
        }
    } else {
        // Clinical wall tiles: a 16-pixel grid, the odd tile darker, a cyan service line.
        for (int y = 0; y < h; y += 16) {
            for (int x = 0; x < w; x += 16) {
                // Hashes the small tile's own grid position, so the darker ones, about one in
                // eleven, are scattered instead of repeating along a row.
                const std::uint32_t hsh = hash3(cx * 4 + x / 16, cy * 4 + y / 16, 31);
                const Argb plain = rampAt(t.body, baseTone);
                const Argb tile =
                    hsh % 11 == 0 ? mix(plain, rampAt(t.body, baseTone - 1), 90) : plain;
                c.fillRect(x, y, 16, 16, tile);
                // Light top and left lines, then dark right and bottom lines, give each square a
                // bevel. The dark pair comes second and so takes the two corners where both meet.
                c.fillRect(x, y, 16, 1, rampAt(t.body, baseTone + 1));
                c.fillRect(x, y, 1, 16, rampAt(t.body, baseTone + 1));
                c.fillRect(x + 15, y, 1, 16, rampAt(t.body, baseTone - 1));
                c.fillRect(x, y + 15, 16, 1, rampAt(t.body, baseTone - 1));
            }
        }
        if (variant % 3 == 0 && depth == 0) {
            // Two rows about the middle, rows 15 and 16 of a 32-pixel tile, across the full width
            // so that the line continues into a neighbour with the same stripe.
            c.fillRect(0, h / 2 - 1, w, 2, rampAt(t.accent, 1));
        }
    }
}

// Paints over a finished body, and the order matters: sides and bottom first, then the surface
// over the upper ends of the sides, then short dark end caps over the surface.
void paintEdges(Canvas& c, const Terrain& t, const Edges& e, int cx, int cy, int variant) {
    const int w = c.width(), h = c.height();
    if (e.left) {
        c.fillRect(0, 0, 2, h, rampAt(t.body, 0));
        c.fillRect(2, 0, 1, h, rampAt(t.body, 3)); // lit side
    }
    if (e.right) {
        c.fillRect(w - 2, 0, 2, h, rampAt(t.body, 0));
        c.fillRect(w - 4, 0, 2, h, rampAt(t.body, 1));
    }
    if (e.down) {
        c.fillRect(0, h - 2, w, 2, rampAt(t.body, 0));
        c.fillRect(0, h - 4, w, 2, rampAt(t.body, 1));
        if (t.theme == "forest") { // hanging roots and moss under overhangs
            for (int x = 2; x < w; x += 5) {
                const int len = static_cast<int>(hash3(cx * 32 + x, cy, 41) % 5);
                c.fillRect(x, h - 2, 1, len, rampAt(t.lip, 1));
            }
        }
    }
    // From here on the code deals with the walkable surface, which tiles without an exposed top do
    // not have.
    if (!e.up) {
        return;
    }
    if (t.theme == "forest") {
        // Grass lip: a bright top line, a ragged lower edge with hanging tufts.
        for (int x = 0; x < w; ++x) {
            const std::uint32_t hsh = hash3(cx * 32 + x, cy, 51 + variant);
            // The grass is 5 to 9 pixels deep. With hsh % 4 equal to 2 and x 7 it is 5 + 2 + 1 =
            // 8, so rows 0 to 7 are grass, row 8 is darker and row 9 darkest.
            const int depth = 5 + static_cast<int>(hsh % 4) + ((x / 5) % 2);
            c.fillRect(x, 0, 1, depth, rampAt(t.lip, 2));
            c.fillRect(x, depth, 1, 1, rampAt(t.lip, 1));
            c.fillRect(x, depth + 1, 1, 1, rampAt(t.lip, 0));
            // Replaces the fringe in about one column in nine with a three-row tuft, which hangs
            // one row lower than the plain fringe.
            if (hsh % 9 == 0) {
                c.fillRect(x, depth, 1, 3, rampAt(t.lip, 1));
            }
            // Index 4 asks for a fifth tone; on a four-entry lip ramp rampAt gives the last one
            // and the sparkle merges with the line.
            c.set(x, 0, rampAt(t.lip, (x + cx) % 7 == 0 ? 4 : 3));
            if (hsh % 5 == 0) {
                c.set(x, 1, rampAt(t.lip, 3));
            }
        }
        if (variant % 4 == 2) { // a flower
            const int fx = 6 + static_cast<int>(hash3(cx, cy, 52) % 20);
            c.set(fx, 1, rampAt(t.accent, 2));
            c.set(fx + 1, 2, rampAt(t.lip, 4));
        }
    } else if (t.theme == "facility") {
        c.fillRect(0, 0, w, 7, rampAt(t.lip, 2));
        c.fillRect(0, 0, w, 1, rampAt(t.lip, 3));
        c.fillRect(0, 6, w, 1, rampAt(t.lip, 0));
        for (int x = 3; x < w; x += 8) {
            c.set(x, 3, rampAt(t.lip, 3));
            c.set(x, 4, rampAt(t.lip, 0));
        }
        if (e.left || e.right) { // hazard stripes on the edge plates
            // Only corner tiles get the stripes, in rows 7 to 11 just under the plate. Dividing x
            // + y by 4 makes diagonal bands four pixels wide: at y 7, x 0 gives band 1 and x 1 to
            // 4 give band 2.
            for (int x = 0; x < w; ++x) {
                for (int y = 7; y < 12; ++y) {
                    c.set(x, y, ((x + y) / 4) % 2 ? rampAt(t.accent, 2) : rampAt(t.accent, 3));
                }
            }
        }
    } else {
        // Later rectangles overwrite earlier ones, leaving the brightest tone in row 0, light wall
        // in rows 1 to 4, an accent line in row 5 and a dark shadow in row 6.
        c.fillRect(0, 0, w, 5, rampAt(t.lip, 3));
        c.fillRect(0, 0, w, 1, rampAt(t.lip, 4));
        c.fillRect(0, 5, w, 1, rampAt(t.accent, 2));
        c.fillRect(0, 6, w, 1, rampAt(t.lip, 0));
    }
    // Drawn last so that the dark end cap closes the surface at an exposed corner instead of being
    // covered by it.
    if (e.left) {
        c.fillRect(0, 0, 1, 8, rampAt(t.lip, 0));
    }
    if (e.right) {
        c.fillRect(w - 1, 0, 1, 8, rampAt(t.lip, 0));
    }
}

// Derives a stand-alone cell position from the variant, not from the map: variant 2 hashes as cell
// (11, 6). Tiles of equal size, variant and depth therefore share one body texture, whatever edges
// they have, and an edge tile matches the fill of its variant.
Canvas terrainTile(const Terrain& t, const Edges& e, int size, int variant, int depth) {
    Canvas c(size, size);
    paintBody(c, t, variant * 5 + 1, variant * 3 + depth, variant, depth);
    paintEdges(c, t, e, variant * 5 + 1, variant * 3, variant);
    return c;
}

void addTerrain(TileSet& set, const Terrain& t) {
    // The numbered names form families such as top.0 to top.3. Adding a variant here also means
    // adding a number, since the suffix is the loop counter.
    for (int v = 0; v < 4; ++v) {
        set.add("top." + std::to_string(v), terrainTile(t, {true, false, false, false}, 32, v, 0));
    }
    set.add("topleft", terrainTile(t, {true, false, true, false}, 32, 1, 0));
    set.add("topright", terrainTile(t, {true, false, false, true}, 32, 2, 0));
    for (int v = 0; v < 2; ++v) {
        set.add("left." + std::to_string(v), terrainTile(t, {false, false, true, false}, 32, v, 0));
        // The offsets v + 2 here and v + 1 for the bottom give opposite sides different textures,
        // so a narrow pillar does not show the same stones twice.
        set.add("right." + std::to_string(v),
                terrainTile(t, {false, false, false, true}, 32, v + 2, 0));
        set.add("bottom." + std::to_string(v),
                terrainTile(t, {false, true, false, false}, 32, v + 1, 0));
    }
    set.add("bottomleft", terrainTile(t, {false, true, true, false}, 32, 0, 0));
    set.add("bottomright", terrainTile(t, {false, true, false, true}, 32, 3, 0));
    for (int v = 0; v < 3; ++v) {
        set.add("fill." + std::to_string(v), terrainTile(t, {}, 32, v, 0));
    }
    // Variants 4 and 5, and 7 for the 128-pixel block, are not used by the small tiles, so the
    // large blocks get hashes of their own. They keep depth 0 and with it the same base tone.
    for (int v = 0; v < 2; ++v) {
        set.add("fill64." + std::to_string(v), terrainTile(t, {}, 64, v + 4, 0));
    }
    set.add("deep", terrainTile(t, {}, 128, 7, 0));
}

// One-way platforms: fallen trunks, steel gantries or lab ledges.
void addPlatforms(TileSet& set, const std::string& theme, const Palette& p) {
    for (int kind = 0; kind < 3; ++kind) { // 0 left end, 1 middle, 2 right end
        for (int v = 0; v < (kind == 1 ? 2 : 1); ++v) {
            Canvas c(32, 32);
            if (theme == "forest") {
                // A fallen trunk: round bark with a lit top, rings at the ends.
                const int top = 0, bottom = 14;
                c.fillRect(0, top, 32, bottom, p["bark2"]);
                c.fillRect(0, top, 32, 2, p["bark3"]);
                c.fillRect(0, bottom - 3, 32, 3, p["bark1"]);
                for (int x = 0; x < 32; x += 6) {
                    const int off = static_cast<int>(hash3(x, v, 61) % 3);
                    c.fillRect(x + off, 4 + off, 4, 1, p["bark1"]);
                }
                c.fillRect(0, bottom, 32, 1, p["bark0"]);
                if (v == 1) { // moss patch
                    c.fillRect(8, 0, 12, 2, p["moss3"]);
                    c.fillRect(10, 2, 6, 1, p["moss2"]);
                }
                if (kind == 0) {
                    c.fillRect(0, 0, 32, 32, 0);
                    c.fillEllipse(8, 7, 7, 7, p["bark3"]);
                    c.fillEllipse(8, 7, 4, 4, p["bark2"]);
                    c.set(8, 7, p["bark1"]);
                    c.fillRect(8, 0, 24, 14, p["bark2"]);
                    c.fillRect(8, 0, 24, 2, p["bark3"]);
                    c.fillRect(8, 11, 24, 3, p["bark1"]);
                } else if (kind == 2) {
                    c.fillRect(24, 0, 8, 32, 0);
                    c.fillRect(24, 2, 4, 10, p["bark1"]);
                    c.fillRect(27, 4, 2, 4, p["bark2"]);
                }
                outlineInRamps(c, p, p["soil0"]);
            } else if (theme == "facility") {
                // Steel grating on a girder; rollers suggest a conveyor.
                c.fillRect(0, 0, 32, 4, p["steel2"]);
                c.fillRect(0, 0, 32, 1, p["steel3"]);
                for (int x = 1; x < 32; x += 4) {
                    c.fillRect(x, 4, 2, 4, p["steel1"]);
                }
                c.fillRect(0, 8, 32, 3, p["steel1"]);
                c.fillRect(0, 11, 32, 1, p["steel0"]);
                for (int x = (v == 0 ? 4 : 12); x < 32; x += 16) {
                    c.fillEllipse(x, 9, 2, 2, p["steel3"]);
                }
                if (kind != 1) {
                    const int bx = kind == 0 ? 2 : 26;
                    c.fillRect(bx, 12, 4, 20, p["steel1"]);
                    c.fillRect(bx, 12, 1, 20, p["steel2"]);
                    for (int y = 14; y < 32; y += 6) {
                        c.fillRect(bx, y, 4, 3, p["haz1"]);
                    }
                }
            } else {
                // A lab ledge: white slab, cyan light strip underneath.
                c.fillRect(0, 0, 32, 8, p["wall3"]);
                c.fillRect(0, 0, 32, 1, p["wall4"]);
                c.fillRect(0, 7, 32, 1, p["wall1"]);
                c.fillRect(0, 8, 32, 2, p["cyan2"]);
                c.fillRect(0, 10, 32, 2, p["glass1"]);
                if (v == 1) {
                    c.fillRect(14, 2, 4, 3, p["wall2"]);
                }
                if (kind == 0) {
                    c.fillRect(0, 0, 2, 12, p["wall1"]);
                } else if (kind == 2) {
                    c.fillRect(30, 0, 2, 12, p["wall1"]);
                }
            }
            const std::string name = kind == 0 ? "platleft" : (kind == 2 ? "platright" : "plat");
            set.add(kind == 1 ? name + "." + std::to_string(v) : name, std::move(c));
        }
    }
}

// Every transparent pixel touching the picture becomes the darkest colour of its darkest
// neighbour's own ramp, so each material keeps its own outline hue in the level's palette; a
// neighbour already at its ramp's dark end (or of no ramp) takes `fallback`.
void outlineInRamps(Canvas& c, const Palette& p, Argb fallback) {
    std::vector<std::pair<std::pair<int, int>, Argb>> marks;
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            if (c.opaque(x, y)) {
                continue;
            }
            const Argb darkest = c.darkestNeighbour(x, y);
            if (darkest != 0) {
                const Argb own = p.darkest(darkest);
                marks.push_back({{x, y}, own == darkest ? fallback : own});
            }
        }
    }
    for (const auto& [at, colour] : marks) {
        c.set(at.first, at.second, colour);
    }
}

// ---------------------------------------------------------------------------------------------
// Forest decorations.

Canvas pineTree(const Palette& p, int h, int seed, bool far) {
    const int w = h / 2 + 8;
    Canvas c(w, h);
    const int cx = w / 2;
    const Argb trunk = far ? p["leaf1"] : p["bark1"];
    c.fillRect(cx - 3, h - h / 4, 6, h / 4, trunk);
    c.fillRect(cx - 3, h - h / 4, 2, h / 4, far ? p["leaf2"] : p["bark2"]);
    const int tiers = 4 + h / 80;
    for (int i = 0; i < tiers; ++i) {
        const int ty = 4 + i * (h - h / 4 - 4) / tiers;
        const int tb = ty + (h - h / 4) / tiers + 10;
        const int half = 6 + (i + 1) * (w / 2 - 6) / tiers;
        const int jag = static_cast<int>(hash3(i, seed, 71) % 5);
        c.fillPolygon({cx, ty, cx + half + jag, tb, cx + half / 3, tb - 3, cx - half / 3, tb - 3,
                       cx - half - jag, tb},
                      p["leaf1"]);
        if (!far) { // the lit left flank and a shaded right flank
            c.fillPolygon({cx, ty + 2, cx - half + 3, tb - 2, cx - half / 2, tb - 4}, p["leaf2"]);
            c.fillPolygon({cx + 1, ty + 4, cx + half - 2, tb - 1, cx + half / 2, tb - 3},
                          p["leaf1"]);
        }
    }
    if (!far) {
        outlineInRamps(c, p, p["leaf0"]);
    }
    return c;
}

Canvas broadTree(const Palette& p, int seed) {
    const int w = 128, h = 192;
    Canvas c(w, h);
    // Trunk with a fork.
    c.fillPolygon({56, h, 72, h, 70, 100, 86, 70, 80, 66, 64, 92, 54, 60, 48, 64, 58, 100},
                  p["bark1"]);
    c.fillPolygon({56, h, 61, h, 60, 100, 50, 66, 54, 62}, p["bark2"]);
    // Canopy clumps, dark at the back, lit at the upper left.
    for (int i = 0; i < 9; ++i) {
        const std::uint32_t hsh = hash3(i, seed, 81);
        const int x = 24 + static_cast<int>(hsh % 80), y = 20 + static_cast<int>((hsh >> 8) % 60);
        const int r = 18 + static_cast<int>((hsh >> 16) % 10);
        c.fillEllipse(x, y, r, r - 4, p["leaf1"]);
    }
    for (int i = 0; i < 7; ++i) {
        const std::uint32_t hsh = hash3(i, seed, 82);
        const int x = 22 + static_cast<int>(hsh % 70), y = 16 + static_cast<int>((hsh >> 8) % 50);
        const int r = 12 + static_cast<int>((hsh >> 16) % 8);
        c.fillEllipse(x, y, r, r - 3, p["leaf1"]);
        c.fillEllipse(x - 3, y - 3, r / 2, r / 3, p["leaf2"]);
    }
    outlineInRamps(c, p, p["leaf0"]);
    return c;
}

Canvas bush(const Palette& p, int seed) {
    Canvas c(64, 32);
    for (int i = 0; i < 6; ++i) {
        const std::uint32_t hsh = hash3(i, seed, 91);
        const int x = 10 + static_cast<int>(hsh % 44), y = 18 + static_cast<int>((hsh >> 8) % 8);
        c.fillEllipse(x, y, 10, 9, p["leaf2"]);
        c.fillEllipse(x - 2, y - 3, 5, 3, p["moss1"]);
    }
    c.fillRect(0, 30, 64, 2, 0);
    outlineInRamps(c, p, p["leaf0"]);
    return c;
}

Canvas rock(const Palette& p, int seed) {
    Canvas c(48, 32);
    c.fillPolygon({4, 31, 8, 14, 20, 6, 34, 8, 44, 18, 46, 31}, p["stone1"]);
    c.fillPolygon({8, 16, 20, 8, 30, 10, 18, 16}, p["stone2"]);
    c.fillPolygon({30, 31, 40, 20, 46, 31}, p["stone0"]);
    c.fillRect(10, 6, 14, 3, p["moss2"]); // moss cap
    c.fillRect(12, 5, 8, 1, p["moss3"]);
    if (seed % 2) {
        c.line(24, 14, 30, 26, p["stone0"]);
    }
    outlineInRamps(c, p, p["stone0"]);
    return c;
}

// `hoarding`: the broken timber platform on top, for the title scene only. In a level, where
// real platforms stand beside the tower, a drawn ledge would be taken for one.
Canvas watchtower(const Palette& p, bool hoarding) {
    const int w = 160, h = 320;
    Canvas c(w, h);
    // Stone base, broken top, timber platform.
    c.fillPolygon({20, h, 140, h, 132, 120, 118, 100, 104, 112, 90, 92, 70, 104, 52, 90, 30, 120},
                  p["stone1"]);
    // Masonry courses, drawn only on the stone so no joint sticks out past the walls.
    Canvas joints(w, h);
    for (int y = 130; y < h; y += 14) {
        joints.fillRect(26, y, 110, 1, p["stone0"]);
        const int off = (y / 14) % 2 * 12;
        for (int x = 26 + off; x < 136; x += 24) {
            joints.fillRect(x, y, 1, 14, p["stone0"]);
            joints.fillRect(x + 1, y + 1, 10, 1, p["stone2"]);
        }
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 1; x < w - 1; ++x) {
            if (joints.opaque(x, y) && c.opaque(x - 1, y) && c.opaque(x + 1, y)) {
                c.set(x, y, joints.get(x, y));
            }
        }
    }
    c.fillRect(60, 200, 28, 60, p["soil0"]); // a dark doorway
    c.fillEllipse(74, 200, 14, 10, p["soil0"]);
    c.fillRect(64, 150, 10, 16, p["sky4"]); // a window lit by the sunset behind
    c.fillRect(66, 152, 6, 12, p["sky5"]);
    // Ivy.
    for (int i = 0; i < 40; ++i) {
        const std::uint32_t hsh = hash3(i, 3, 101);
        const int x = 24 + static_cast<int>(hsh % 30), y = 120 + static_cast<int>((hsh >> 8) % 190);
        c.fillEllipse(x, y, 3, 2, (hsh >> 20) % 2 ? p["moss2"] : p["moss1"]);
    }
    // A broken timber hoarding resting on the wall's top course, its posts rising from it.
    if (!hoarding) {
        outlineInRamps(c, p, p["soil0"]);
        return c;
    }
    c.fillRect(24, 116, 112, 7, p["bark2"]);
    c.fillRect(24, 116, 112, 2, p["bark3"]);
    for (int x = 30; x < 134; x += 16) { // beam ends under the boards
        c.fillRect(x, 123, 4, 4, p["bark1"]);
    }
    c.fillRect(34, 60, 5, 56, p["bark1"]);
    c.fillRect(34, 60, 2, 56, p["bark2"]);
    c.fillRect(120, 84, 5, 32, p["bark1"]);
    c.line(38, 64, 62, 115, p["bark1"]);
    c.line(39, 64, 63, 115, p["bark1"]);
    c.fillRect(118, 60, 2, 24, p["bark1"]); // the right post, snapped
    c.fillRect(32, 74, 92, 3, p["bark2"]);  // the rail between them, broken in the middle
    c.fillRect(32, 74, 92, 1, p["bark3"]);
    c.fillRect(70, 74, 14, 3, 0);
    outlineInRamps(c, p, p["soil0"]);
    return c;
}

Canvas fence(const Palette& p) {
    Canvas c(96, 48);
    for (int x = 6; x < 96; x += 22) {
        const int lean = static_cast<int>(hash3(x, 0, 111) % 5) - 2;
        c.thickLine(x, 47, x + lean, 14 + static_cast<int>(hash3(x, 1, 111) % 8), 2, p["bark2"]);
    }
    c.thickLine(2, 26, 94, 22, 1, p["bark1"]);
    c.thickLine(2, 36, 60, 34, 1, p["bark1"]);
    // A warning sign nailed to the fence, scorched by the Mech.
    c.fillRect(38, 12, 22, 16, p["sky4"]);
    c.fillRect(40, 14, 18, 12, p["sky5"]);
    c.fillRect(48, 16, 2, 6, p["soil0"]);
    c.fillRect(48, 23, 2, 2, p["soil0"]);
    outlineInRamps(c, p, p["soil0"]);
    return c;
}

// A bough hanging into the view from a tree above it: it enters through the picture's top edge
// as a thick limb (the legend stands it in the top rows, so that edge lies above the screen),
// bends down and across, and sheds drooping sprays of needles. Dark, but in the leaves' own
// ramp with a lit upper edge, so it reads as a near branch against the dusk, not a black shape.
// The limb's height along it (t 0..1): down steeply from the top edge, then nearly level, so
// its bend and sprays lie in the picture's lower half, the part the view shows.
int limbY(double t, int seed) {
    return iround(120 * std::sqrt(std::min(1.0, t * 3.5)) + 14 * t + seed * 5 * t);
}

Canvas hangingBranch(const Palette& p, int seed) {
    const int w = 192, h = 200;
    Canvas c(w, h);
    const int x0 = 10 + seed * 8;
    // The limb: from the top edge, curving down to the right, tapering.
    int px = x0, py = 0;
    for (int i = 1; i <= 24; ++i) {
        const double t = i / 24.0;
        const int x = x0 + iround(t * (w - 30 - x0));
        const int y = limbY(t, seed);
        c.thickLine(px, py, x, y, std::max(1, 5 - i / 5), p["bark0"]);
        px = x;
        py = y;
    }
    // Sprays of needles hanging from it, each a drooping fan.
    for (int i = 0; i < 8; ++i) {
        const double t = 0.18 + i * 0.1;
        const int bx = x0 + iround(t * (w - 30 - x0));
        const int by = limbY(t, seed);
        const int len = 24 + static_cast<int>(hash3(i, seed, 121) % 36);
        for (int k = -2; k <= 2; ++k) {
            const int ex = bx + k * 5 + 4, ey = std::min(h - 2, by + len - std::abs(k) * 6);
            c.thickLine(bx, by, ex, ey, 1, p["leaf0"]);
            for (int n = by + 4; n < ey; n += 4) { // needles down both sides of the twig
                const int nx = bx + (ex - bx) * (n - by) / std::max(1, ey - by);
                c.line(nx, n, nx - 3, n + 3, p["leaf0"]);
                c.line(nx, n, nx + 3, n + 3, p["leaf0"]);
            }
        }
    }
    // The light from the upper left catches the tops of limb and needles.
    Canvas lit = c;
    for (int y = 1; y < h; ++y) {
        for (int x = 1; x < w; ++x) {
            if (c.opaque(x, y) && !c.opaque(x, y - 1) && !c.opaque(x - 1, y - 1)) {
                lit.set(x, y, c.get(x, y) == p["bark0"] ? p["bark1"] : p["leaf1"]);
            }
        }
    }
    return lit;
}

// The night sky above the forest's backdrop (which starts at y 0 in the sky's top colour): a
// flat band of that colour on the middle layer, for maps that rise above y 0.
Canvas duskSkyAbove(const Palette& p) {
    // Must use the same entry as the first stop of the forest gradient in skyPanel, or a seam
    // would show at y 0.
    return Canvas(128, 64, p["sky0"]);
}

// The earth wall behind the forest's caves (the middle layer of ':' cells): darker and flatter
// than the rock in front, a few stones and roots, tiling without seams.
Canvas forestCaveWall(const Palette& p, int v) {
    Canvas c(64, 64, p["soil0"]);
    for (int i = 0; i < 26; ++i) {
        const std::uint32_t h = hash3(i, v, 913);
        // Nothing here may cross the border, or the tiling would show a cut. Specks start at 61 at
        // the most and are up to 3 wide, so they end at column 63; the stones below keep a wider
        // margin.
        const int x = 2 + static_cast<int>(h % 60), y = 2 + static_cast<int>((h >> 8) % 60);
        c.fillRect(x, y, 2 + static_cast<int>((h >> 16) % 2), 1, p["soil1"]);
    }
    for (int i = 0; i < 3; ++i) { // stones, lit from the upper left
        const std::uint32_t h = hash3(i, v, 377);
        const int x = 6 + static_cast<int>(h % 46), y = 6 + static_cast<int>((h >> 8) % 46);
        const int w = 5 + static_cast<int>((h >> 16) % 4), ht = 3 + static_cast<int>((h >> 20) % 3);
        c.fillRect(x, y, w, ht, p["stone0"]);
        c.fillRect(x, y, w - 1, 1, p["soil2"]);
        c.fillRect(x, y + ht, w, 1, p["soil0"]);
    }
    // Version 1 stays plain. The root starts at x 12 or 46 and steps one pixel sideways at rows 4,
    // 13 and so on to 58, seven times in all, so it strays 7 pixels at most and remains on the
    // tile.
    if (v != 1) { // a root crossing the wall from top to bottom
        int x = 12 + v * 17;
        for (int y = 0; y < 64; ++y) {
            c.set(x, y, p["bark0"]);
            c.set(x + 1, y, p["bark1"]);
            if (y % 9 == 4) {
                x += (hash3(y, v, 51) % 2) != 0 ? 1 : -1;
            }
        }
    }
    return c;
}

Canvas fern(const Palette& p, int seed) {
    Canvas c(96, 64);
    for (int i = 0; i < 9; ++i) {
        // Nine fronds fan out from the foot at (48, 63). -PI / 2 points up because y grows
        // downwards; i - 4 spreads them by 1.12 radians to each side, and odd seeds turn the whole
        // fan by 0.1.
        const double a = -PI / 2 + (i - 4) * 0.28 + (seed % 2) * 0.1;
        const int len = 40 + static_cast<int>(hash3(i, seed, 131) % 20);
        const int ex = 48 + iround(len * std::cos(a)), ey = 63 + iround(len * std::sin(a));
        c.thickLine(48, 63, ex, ey, 2, p["leaf0"]);
        // Leaflets sit every 6 pixels along the frond, found with the same angle as its tip, and
        // both point upwards. Starting at 6 keeps the foot clear.
        for (int k = 6; k < len; k += 6) {
            const int fx = 48 + iround(k * std::cos(a)), fy = 63 + iround(k * std::sin(a));
            c.line(fx, fy, fx - 5, fy - 3, p["leaf0"]);
            c.line(fx, fy, fx + 5, fy - 3, p["leaf0"]);
        }
    }
    return c;
}

// ---------------------------------------------------------------------------------------------
// Facility decorations.

Canvas sodiumLamp(const Palette& p) {
    Canvas c(32, 96);
    c.fillRect(14, 0, 4, 72, p["steel1"]);
    c.fillRect(14, 0, 1, 72, p["steel2"]);
    c.fillRect(8, 70, 16, 8, p["steel2"]);
    c.fillEllipse(16, 82, 8, 5, p["lamp2"]);
    c.fillEllipse(16, 81, 4, 2, p["lamp3"]);
    // Light cone, ordered-dithered so it reads as glow without smooth alpha.
    for (int y = 86; y < 96; ++y) {
        // The cone widens by one pixel per side and row, from columns 10 to 22 at row 86 to
        // columns 1 to 31 at row 95, which still fits the canvas.
        const int half = 6 + (y - 86);
        for (int x = 16 - half; x <= 16 + half; ++x) {
            if (bayer4(x, y) < 5) {
                c.set(x, y, p["lamp1"]);
            }
        }
    }
    return c;
}

Canvas pipeRun(const Palette& p, int h) {
    Canvas c(32, h);
    c.fillRect(8, 0, 14, h, p["rust2"]);
    c.fillRect(8, 0, 3, h, p["rust3"]);
    c.fillRect(19, 0, 3, h, p["rust1"]);
    for (int y = 16; y < h; y += 48) {
        c.fillRect(5, y, 20, 6, p["steel2"]);
        c.fillRect(5, y, 20, 1, p["steel3"]);
    }
    c.fillRect(22, h / 2, 8, 8, p["steel1"]); // a valve
    c.fillEllipse(26, h / 2 + 4, 4, 4, p["haz1"]);
    outlineInRamps(c, p, p["con0"]);
    return c;
}

Canvas tank(const Palette& p, bool lab) {
    Canvas c(96, 128);
    if (!lab) {
        c.fillRect(8, 16, 80, 104, p["steel1"]);
        c.fillEllipse(48, 16, 40, 12, p["steel2"]);
        c.fillRect(8, 16, 12, 104, p["steel2"]);
        c.fillRect(76, 16, 12, 104, p["steel0"]);
        for (int y = 40; y < 120; y += 28) {
            c.fillRect(8, y, 80, 3, p["steel0"]);
        }
        for (int x = 8; x < 88; x += 8) { // hazard band
            c.fillPolygon({x, 70, x + 4, 70, x + 8, 78, x + 4, 78}, p["haz1"]);
        }
        c.fillRect(8, 70, 80, 1, p["haz0"]);
        c.fillRect(20, 120, 8, 8, p["steel0"]);
        c.fillRect(68, 120, 8, 8, p["steel0"]);
        outlineInRamps(c, p, p["con0"]);
    } else {
        // A specimen tank: glass with glowing fluid and bubbles.
        c.fillRect(12, 0, 72, 12, p["wall2"]);
        c.fillRect(12, 116, 72, 12, p["wall2"]);
        c.fillRect(12, 0, 72, 2, p["wall4"]);
        c.fillRect(16, 12, 64, 104, p["glass1"]);
        c.fillRect(18, 30, 60, 86, p["fluid1"]);
        c.fillRect(18, 30, 60, 3, p["fluid2"]);
        for (int i = 0; i < 12; ++i) {
            const std::uint32_t h = hash3(i, 5, 141);
            c.fillEllipse(22 + static_cast<int>(h % 52), 36 + static_cast<int>((h >> 8) % 76), 1, 1,
                          p["fluid2"]);
        }
        c.fillEllipse(48, 72, 12, 20, p["fluid0"]); // something floats inside
        c.fillRect(20, 14, 3, 100, p["cyan3"]);     // glass glint
        outlineInRamps(c, p, p["glass0"]);
    }
    return c;
}

Canvas hazardSign(const Palette& p) {
    Canvas c(32, 32);
    c.fillPolygon({16, 2, 30, 28, 2, 28}, p["haz1"]);
    c.fillPolygon({16, 7, 25, 25, 7, 25}, p["lamp2"]);
    c.fillRect(15, 11, 3, 8, p["haz0"]);
    c.fillRect(15, 21, 3, 2, p["haz0"]);
    outlineInRamps(c, p, p["haz0"]);
    return c;
}

Canvas vat(const Palette& p) {
    // The foundry's crucible: glowing metal in a riveted bowl on chains.
    Canvas c(128, 160);
    c.line(24, 0, 36, 70, p["steel1"]);
    c.line(104, 0, 92, 70, p["steel1"]);
    c.fillPolygon({16, 70, 112, 70, 100, 150, 28, 150}, p["rust1"]);
    c.fillPolygon({16, 70, 40, 70, 44, 150, 28, 150}, p["rust2"]);
    c.fillRect(14, 66, 100, 8, p["steel2"]);
    c.fillEllipse(64, 70, 46, 5, p["lamp2"]);
    c.fillEllipse(60, 69, 30, 3, p["lamp3"]);
    for (int x = 24; x < 108; x += 12) {
        c.set(x, 90, p["steel3"]);
        c.set(x + 2, 120, p["steel3"]);
    }
    c.fillRect(100, 74, 6, 30, p["lamp1"]); // a drip of molten metal
    c.fillRect(101, 74, 3, 40, p["lamp2"]);
    outlineInRamps(c, p, p["con0"]);
    return c;
}

Canvas cables(const Palette& p, int seed, bool lab) {
    Canvas c(192, 64);
    for (int k = 0; k < 3; ++k) {
        // Depth of the lowest point below the ends. Each cable sags 10 more than the one before,
        // so the three spread apart in the middle while their ends stay close.
        const int sag = 20 + k * 10 + seed * 4;
        int px = 0, py = 2 + k * 3;
        for (int x = 0; x <= 192; x += 4) {
            const double t = x / 192.0;
            // A parabola: 4 * t * (1 - t) is 0 at both ends and 1 in the middle. For seed 0 and k
            // 2 the cable starts at y 8, reaches 8 + 40 = 48 at x 96 and returns to 8, so copies
            // placed side by side join.
            const int y = 2 + k * 3 + iround(sag * 4 * t * (1 - t));
            c.thickLine(px, py, x, y, 1, lab ? p["glass0"] : p["con0"]);
            // The end of this piece starts the next, which makes a chain of 4-pixel segments; the
            // first pass has no length.
            px = x;
            py = y;
        }
    }
    return c;
}

// ---------------------------------------------------------------------------------------------
// Tower decorations.

Canvas screenPanel(const Palette& p, int seed) {
    Canvas c(64, 48);
    c.fillRect(0, 0, 64, 40, p["wall1"]);
    c.fillRect(3, 3, 58, 34, p["glass0"]);
    for (int i = 0; i < 5; ++i) { // read-outs
        const int y = 7 + i * 6;
        const int len = 10 + static_cast<int>(hash3(i, seed, 151) % 36);
        c.fillRect(7, y, len, 2, i == 2 ? p["warn2"] : p["cyan2"]);
    }
    c.line(40, 30, 48, 20, p["fluid2"]);
    c.line(48, 20, 56, 26, p["fluid2"]);
    c.fillRect(28, 40, 8, 8, p["wall0"]);
    outlineInRamps(c, p, p["glass0"]);
    return c;
}

Canvas serverRack(const Palette& p) {
    Canvas c(48, 96);
    c.fillRect(2, 0, 44, 96, p["glass1"]);
    c.fillRect(2, 0, 44, 2, p["wall1"]);
    for (int y = 6; y < 92; y += 10) {
        c.fillRect(6, y, 36, 7, p["glass2"]);
        c.set(38, y + 3, (y / 10) % 3 == 0 ? p["warn2"] : p["cyan2"]);
        c.set(35, y + 3, p["fluid2"]);
    }
    outlineInRamps(c, p, p["glass0"]);
    return c;
}

// A warning beacon on a post: a foot plate on the floor, the post, a square housing, a red lens
// behind cage bars under a cap, its light thrown to the sides in two dithered wedges.
Canvas warningLight(const Palette& p) {
    Canvas c(32, 32);
    c.fillRect(8, 29, 16, 3, p["wall1"]); // foot plate
    c.fillRect(8, 29, 16, 1, p["wall2"]);
    c.fillRect(14, 18, 4, 11, p["wall0"]); // post
    c.fillRect(14, 18, 1, 11, p["wall1"]);
    c.fillRect(9, 15, 14, 3, p["wall1"]);  // base of the housing
    c.fillRect(9, 15, 14, 1, p["wall2"]);
    c.fillRect(10, 5, 12, 10, p["warn1"]); // lens
    c.fillRect(10, 5, 12, 2, p["warn2"]);
    c.fillRect(11, 7, 2, 6, p["warn2"]);
    for (int x = 12; x < 22; x += 4) { // cage bars
        c.fillRect(x, 5, 1, 10, p["warn0"]);
    }
    c.fillRect(9, 3, 14, 2, p["wall1"]); // cap
    c.fillRect(9, 3, 14, 1, p["wall2"]);
    for (int y = 4; y < 16; ++y) { // the glow, to both sides
        for (int x = 0; x < 32; ++x) {
            const int d = x < 10 ? 10 - x : x - 21;
            if (d > 0 && d <= 8 && std::abs(y - 10) <= d / 2 + 1 && bayer4(x, y) < 9 - d) {
                c.set(x, y, p["warn2"]);
            }
        }
    }
    outlineInRamps(c, p, p["warn0"]);
    return c;
}

Canvas labDesk(const Palette& p) {
    Canvas c(96, 48);
    c.fillRect(0, 20, 96, 6, p["wall3"]);
    c.fillRect(0, 20, 96, 1, p["wall4"]);
    c.fillRect(4, 26, 6, 22, p["wall1"]);
    c.fillRect(86, 26, 6, 22, p["wall1"]);
    c.fillRect(12, 6, 14, 14, p["glass2"]); // flasks
    c.fillRect(15, 10, 8, 10, p["fluid1"]);
    c.fillRect(36, 2, 8, 18, p["glass2"]);
    c.fillRect(37, 8, 6, 12, p["warn2"]);
    c.fillRect(56, 8, 28, 12, p["wall0"]); // a microscope box
    c.fillRect(60, 10, 6, 4, p["cyan2"]);
    outlineInRamps(c, p, p["glass0"]);
    return c;
}

// ---------------------------------------------------------------------------------------------
// Backdrops (middle layer, behind the play) and backgrounds (parallax, pale and blue).

// A window onto the distant skyline, for the backdrop walls: the sky, far buildings or
// chimneys and their lit windows, behind a frame with a sill. Indoors gets depth from it.
void skylineWindow(Canvas& c, const std::string& theme, const Palette& p, int x0, int y0, int w,
                   int h, int seed) {
    if (theme == "facility") {
        c.ditherGradient(x0, y0, w, h, {p["sky1"], p["sky2"], p["sky3"]});
        for (int i = 0; i < 4; ++i) { // far works: blocks and chimneys against the dusk
            const std::uint32_t hh = hash3(i, seed, 211);
            const int bx = x0 + i * w / 4 - 2, bw = w / 4 + 2;
            const int bh = h / 4 + static_cast<int>(hh % static_cast<unsigned>(h / 3));
            c.fillRect(bx, y0 + h - bh, bw, bh, p["far1"]);
            if (hh % 3 == 0) {
                c.fillRect(bx + bw / 2, y0 + h - bh - h / 4, 3, h / 4, p["far1"]);
            }
            if ((hh >> 8) % 2 == 0) {
                c.set(bx + 3, y0 + h - bh / 2, p["lamp1"]);
            }
        }
    } else {
        c.fillRect(x0, y0, w, h, p["sky1"]);
        c.fillRect(x0, y0 + h * 2 / 3, w, h - h * 2 / 3, p["sky2"]);
        for (int i = 0; i < 5; ++i) { // the city far below the tower
            const std::uint32_t hh = hash3(i, seed, 221);
            const int bx = x0 + i * w / 5 - 1, bw = w / 5 + 1;
            const int bh = h / 5 + static_cast<int>(hh % static_cast<unsigned>(h / 2));
            c.fillRect(bx, y0 + h - bh, bw, bh, i % 2 ? p["city0"] : p["city1"]);
            for (int y = y0 + h - bh + 3; y < y0 + h - 2; y += 5) {
                if (hash3(bx, y, seed) % 3 == 0) {
                    c.set(bx + 2, y, p["city2"]);
                }
            }
        }
        c.set(x0 + 4 + seed % 7, y0 + 3, p["cyan3"]); // a star
    }
}

Canvas backdropPanel(const std::string& theme, const Palette& p, int v) {
    Canvas c(64, 64);
    if (theme == "facility") {
        // Dark concrete block work; detail runs up and down, never across like a ledge.
        c.fillRect(0, 0, 64, 64, p["back1"]);
        for (int y = 0; y < 64; y += 32) {
            c.fillRect(0, y, 64, 1, p["back0"]);
        }
        c.fillRect(0, 0, 1, 64, p["back0"]);
        c.fillRect(1, 0, 1, 64, p["back2"]);
        c.fillRect(32, 0, 1, 64, p["back0"]);
        c.fillRect(33, 0, 1, 64, p["back2"]);
        for (int x = 4; x < 64; x += 28) {
            c.set(x, 5, p["back3"]);
            c.set(x, 37, p["back3"]);
        }
        if (v == 1) { // a rust pipe running down the wall, held off it by brackets
            c.fillRect(40, 0, 8, 64, p["rust0"]);
            c.fillRect(41, 0, 2, 64, p["rust1"]);
            for (int y : {12, 44}) {
                c.fillRect(38, y, 12, 3, p["back0"]);
                c.fillRect(38, y, 12, 1, p["back3"]);
            }
        } else if (v == 4) { // a rust stain running down from a seam
            for (int k = 0; k < 22; ++k) {
                c.set(18, 33 + k, k < 12 ? p["rust0"] : p["back2"]);
                if (k < 8) {
                    c.set(19, 33 + k, p["rust0"]);
                }
            }
        } else if (v == 5) { // a column of rivets beside the joint
            for (int y = 6; y < 64; y += 8) {
                c.set(36, y, p["back3"]);
                c.set(36, y + 1, p["back0"]);
            }
        } else if (v == 3) { // a vent grille, its slots running down
            c.fillRect(10, 40, 16, 18, p["back0"]);
            for (int x = 12; x < 25; x += 3) {
                c.fillRect(x, 42, 1, 14, p["back2"]);
            }
        } else if (v == 2) { // a window onto the works outside
            c.fillRect(10, 8, 44, 34, p["back0"]);
            skylineWindow(c, theme, p, 12, 10, 40, 30, 3);
            c.fillRect(31, 10, 2, 30, p["back0"]); // mullion
            c.fillRect(10, 42, 44, 2, p["back3"]); // sill
        }
    } else {
        c.fillRect(0, 0, 64, 64, p["bay1"]);
        for (int y = 0; y < 64; y += 32) {
            for (int x = 0; x < 64; x += 32) {
                c.fillRect(x, y, 32, 1, p["bay2"]);
                c.fillRect(x, y, 1, 32, p["bay2"]);
                c.fillRect(x + 31, y, 1, 32, p["bay0"]);
                c.fillRect(x, y + 31, 32, 1, p["bay0"]);
            }
        }
        if (v == 1) { // a tall window onto the night city
            c.fillRect(8, 4, 48, 56, p["bay0"]);
            skylineWindow(c, theme, p, 10, 6, 44, 52, 5);
            c.fillRect(31, 6, 2, 52, p["bay0"]);
            c.line(12, 30, 26, 8, p["glass2"]); // a glint on the glass
        } else if (v == 4) { // a thin conduit running up the panel
            c.fillRect(12, 0, 2, 64, p["bay0"]);
            c.fillRect(12, 20, 4, 3, p["bay2"]);
        } else if (v == 5) { // a panel seam with a lit status pip
            c.fillRect(0, 16, 64, 1, p["bay0"]);
            c.set(58, 12, p["cyan1"]);
        } else if (v == 3) { // an access hatch with a status lamp
            c.fillRect(36, 36, 20, 22, p["bay0"]);
            c.fillRect(37, 37, 18, 20, p["bay2"]);
            c.fillRect(38, 38, 16, 18, p["bay1"]);
            c.set(52, 40, p["cyan2"]);
        } else if (v == 2) { // a cyan service line running up
            c.fillRect(50, 0, 3, 64, p["cyan0"]);
            c.fillRect(50, 0, 1, 64, p["cyan1"]);
        }
    }
    return c;
}

Canvas skyPanel(const std::string& theme, const Palette& p, int h) {
    Canvas c(128, h);
    if (theme == "forest") {
        // Night still high up, the glow only near the horizon.
        c.ditherGradient(0, 0, 128, h,
                         {p["sky0"], p["sky0"], p["sky1"], p["sky2"], p["sky3"], p["sky4"], p["sky5"]});
    } else if (theme == "facility") {
        c.ditherGradient(0, 0, 128, h, {p["sky0"], p["sky1"], p["sky2"], p["sky3"]});
    } else {
        c.fillRect(0, 0, 128, h, p["sky0"]);
        for (int i = 0; i < 14; ++i) { // stars
            const std::uint32_t hsh = hash3(i, h, 161);
            c.set(static_cast<int>(hsh % 128),
                  static_cast<int>((hsh >> 8) % static_cast<unsigned>(h)),
                  i % 4 == 0 ? p["wall3"] : p["sky3"]);
        }
    }
    return c;
}

// Each seed gives its own ridge: the wave lengths, heights and phases come from the seed's
// hash, so the variants do not line up into a visible period.
double ridgeAt(int x, int seed) {
    const std::uint32_t h = hash3(seed, 7, 170);
    const double a = 0.012 + (h % 9) * 0.002, b = 0.04 + ((h >> 4) % 7) * 0.006;
    const double pa = (h >> 8) % 628 / 100.0, pb = (h >> 16) % 628 / 100.0;
    const double amp = 18 + (h >> 24) % 16;
    return 74 + amp * std::sin(x * a + pa) + 9 * std::sin(x * b + pb);
}

// 128 wide, like the sky's columns: the layer is drawn in order of x, so each column's sky,
// hills and trees share its x and are listed in that order, and no later sky covers them.
Canvas farHills(const Palette& p, int seed) {
    Canvas c(128, 160);
    // A far ridge first, paler, then the near one over it.
    for (int layer = 0; layer < 2; ++layer) {
        std::vector<int> poly;
        const int s2 = seed * 2 + layer;
        const int lift = layer == 0 ? -22 : 0;
        // Both ends of every variant meet at the same height, so any two join without a step.
        for (int x = 0; x <= 128; x += 8) {
            const double edge = std::sin(PI * x / 128.0);
            const double y = 74 + lift + (ridgeAt(x, s2) - 74) * edge;
            poly.push_back(x);
            poly.push_back(iround(y));
        }
        poly.insert(poly.end(), {128, 160, 0, 160});
        c.fillPolygon(poly, layer == 0 ? p["hill2"] : p["hill1"]);
        // Pines along the ridge.
        for (int x = 4; x < 124; x += 6 + static_cast<int>(hash3(x, s2, 172) % 7)) {
            const double edge = std::sin(PI * x / 128.0);
            const int ridge = iround(74 + lift + (ridgeAt(x, s2) - 74) * edge);
            const int th = 6 + static_cast<int>(hash3(x, s2, 171) % 10);
            c.fillPolygon({x, ridge - th, x + 3, ridge + 2, x - 3, ridge + 2},
                          layer == 0 ? p["hill2"] : p["hill1"]);
        }
    }
    return c;
}

Canvas treeLine(const Palette& p, int seed) {
    Canvas c(128, 112);
    c.fillRect(0, 80, 128, 32, p["hill0"]);
    for (int x = -4; x < 132;) {
        const std::uint32_t h = hash3(x, seed, 181);
        const int th = 22 + static_cast<int>(h % 46);
        const int half = 5 + static_cast<int>((h >> 8) % 5);
        if ((h >> 12) % 5 == 0) { // now and then a round broadleaf crown
            c.fillEllipse(x, 84 - th / 2, half + 3, th / 3, p["hill0"]);
            c.fillRect(x - 1, 84 - th / 2, 3, th / 2, p["hill0"]);
        } else {
            c.fillPolygon({x, 84 - th, x + half, 84, x - half, 84}, p["hill0"]);
        }
        x += 7 + static_cast<int>((h >> 16) % 8);
    }
    return c;
}

Canvas factorySilhouette(const Palette& p, int seed) {
    Canvas c(256, 160);
    c.fillRect(0, 100, 256, 60, p["far1"]);
    c.fillRect(206, 70, 40, 90, p["far1"]);
    c.fillRect(20, 60, 60, 100, p["far1"]);
    c.fillRect(110, 80, 90, 80, p["far1"]);
    c.fillRect(40 + seed * 10, 10, 12, 80, p["far1"]); // chimneys
    c.fillRect(160, 30, 10, 70, p["far1"]);
    c.fillRect(180, 46, 8, 50, p["far1"]);
    for (int i = 0; i < 12; ++i) { // lit windows
        const std::uint32_t h = hash3(i, seed, 191);
        c.fillRect(24 + static_cast<int>(h % 170), 90 + static_cast<int>((h >> 8) % 60), 3, 2,
                   p["lamp1"]);
    }
    // Smoke from the chimneys.
    for (int k = 0; k < 6; ++k) {
        c.fillEllipse(46 + seed * 10 + k * 6, 6 - k * 2, 6 + k, 4 + k / 2, p["far2"]);
    }
    return c;
}

Canvas hallPanel(const Palette& p, int v) {
    Canvas c(128, 128);
    c.fillRect(0, 0, 128, 128, p["far0"]);
    // Distant girders and machinery, low contrast.
    c.fillRect(0, 20, 128, 6, p["far1"]);
    // The column stands at x 50 for version 1 and x 80 for version 2, the two versions that
    // drawTheme requests.
    c.fillRect(20 + v * 30, 0, 8, 128, p["far1"]);
    for (int x = 0; x < 128; x += 16) {
        c.line(x, 26, x + 16, 20, p["far1"]);
    }
    if (v == 1) {
        c.fillEllipse(80, 90, 24, 24, p["far1"]);
        // The hole is filled with the wall colour and is not transparent, so the wheel reads as a
        // ring only on this background.
        c.fillEllipse(80, 90, 14, 14, p["far0"]);
    } else if (v == 2) {
        c.fillRect(60, 60, 50, 60, p["far1"]);
        c.fillRect(70, 70, 6, 4, p["lamp0"]);
    }
    return c;
}

Canvas citySkyline(const Palette& p, int seed) {
    Canvas c(256, 192);
    for (int i = 0; i < 12; ++i) {
        const std::uint32_t h = hash3(i, seed, 201);
        // Widths run from 14 to 37 and heights from 40 to 169. With a pitch of 22, a wide building
        // is partly covered by the next one, and the alternating colour keeps the two apart.
        const int bw = 14 + static_cast<int>(h % 24), bh = 40 + static_cast<int>((h >> 8) % 130);
        const int bx = i * 22 - 6;
        c.fillRect(bx, 192 - bh, bw, bh, (i % 2) ? p["city0"] : p["city1"]);
        for (int y = 192 - bh + 6; y < 188; y += 8) {
            for (int x = bx + 3; x < bx + bw - 2; x += 5) {
                // Lights about one window in five. Hashing the canvas position together with the
                // seed gives each skyline its own pattern.
                if (hash3(x, y, seed) % 5 == 0) {
                    c.set(x, y, p["city2"]);
                }
            }
        }
    }
    return c;
}

// ---------------------------------------------------------------------------------------------
// Pickups, on every level's sheet, in the actors' bright palette with a light rim.

Canvas pickup(const std::string& kind, const Palette& a) {
    Canvas c;
    if (kind == "health") {
        c = Canvas(24, 24);
        c.fillRect(2, 4, 20, 18, a["coat3"]);
        c.fillRect(2, 4, 20, 3, a["health2"]);
        c.fillRect(9, 8, 6, 12, a["health1"]);
        c.fillRect(6, 11, 12, 6, a["health1"]);
        c.fillRect(8, 1, 8, 3, a["gun2"]);
    } else if (kind == "pistol") {
        c = Canvas(28, 20);
        c.fillRect(2, 6, 22, 6, a["gun3"]);
        c.fillRect(2, 6, 22, 2, a["gun4"]);
        c.fillRect(4, 12, 6, 7, a["gun2"]);
        c.fillRect(16, 2, 10, 6, a["gold1"]); // ammo clip tag
        c.fillRect(17, 3, 8, 1, a["gold2"]);
    } else if (kind == "automatic") {
        c = Canvas(40, 20);
        c.fillRect(2, 6, 34, 7, a["gun3"]);
        c.fillRect(2, 6, 34, 2, a["gun4"]);
        c.fillRect(14, 13, 5, 6, a["gun2"]);
        c.fillRect(20, 8, 12, 2, a["spark0"]);
        c.fillRect(0, 8, 4, 5, a["gun2"]);
        c.fillRect(30, 1, 8, 5, a["gold1"]);
    } else if (kind == "spread") {
        c = Canvas(40, 22);
        c.fillRect(4, 6, 30, 10, a["gun3"]);
        c.fillRect(4, 6, 30, 2, a["gun4"]);
        c.fillRect(30, 3, 8, 16, a["gun2"]);
        c.fillRect(34, 6, 3, 10, a["visor1"]);
        c.fillRect(10, 9, 14, 3, a["pick1"]);
    } else if (kind == "emp") {
        c = Canvas(32, 28);
        c.fillRect(4, 12, 24, 12, a["gun2"]);
        c.fillEllipse(16, 10, 9, 7, a["emp1"]);
        c.fillEllipse(16, 9, 5, 3, a["emp3"]);
        c.fillRect(6, 20, 20, 2, a["emp2"]);
    } else {
        c = Canvas(24, 24);
        c.fillEllipse(12, 12, 10, 10, a["gold1"]);
        c.fillEllipse(12, 12, 6, 6, a["gold2"]);
        c.fillPolygon({12, 5, 15, 12, 12, 19, 9, 12}, a["flash0"]);
    }
    // One-pixel light rim from each material's own ramp: the upper-left edge takes the ramp's
    // lightest colour, the lower-right edge one step darker; every pixel stays a palette colour.
    {
        std::vector<std::pair<std::pair<int, int>, Argb>> marks;
        for (int y = 0; y < c.height(); ++y) {
            for (int x = 0; x < c.width(); ++x) {
                if (!c.opaque(x, y)) {
                    continue;
                }
                if (!c.opaque(x - 1, y) || !c.opaque(x, y - 1)) {
                    marks.push_back({{x, y}, a.step(c.get(x, y), 9)});
                } else if (!c.opaque(x + 1, y) || !c.opaque(x, y + 1)) {
                    marks.push_back({{x, y}, a.step(c.get(x, y), -1)});
                }
            }
        }
        for (const auto& [at, colour] : marks) {
            c.set(at.first, at.second, colour);
        }
    }
    // The grey guns would sink into brown soil: a warm gold halo round them sets them off.
    Canvas out(c.width() + 2, c.height() + 2);
    out.blit(c, 1, 1);
    if (kind == "pistol" || kind == "automatic") {
        out.outline(a["gold1"]);
    }
    out.outline(a["steel0"]);
    return out;
}

void addPickups(TileSet& set, const Palette& actors) {
    // These names end in the strings that pickup compares, so a new kind needs a branch there and
    // an entry here.
    for (const char* kind : {"health", "pistol", "automatic", "spread", "emp", "god"}) {
        set.add(std::string("item.") + kind, pickup(kind, actors));
    }
}

// Turns a theme name and its palette into the three ramps used by the terrain painters, and is
// also where theme names are checked.
Terrain terrainFor(const std::string& theme, const Palette& p) {
    if (theme == "forest") {
        return {theme,
                p.ramp("soil"),
                p.ramp("moss"),
                {p["stone0"], p["stone1"], p["stone2"], p["bark2"]}};
    }
    if (theme == "facility") {
        return {
            theme, p.ramp("con"), p.ramp("steel"), {p["rust0"], p["rust1"], p["haz0"], p["haz1"]}};
    }
    if (theme == "tower") {
        // The tower uses the same five wall tones for body and surface. Its accent repeats cyan1,
        // so index 1, the service line, and index 2, the line under the surface, are the ones that
        // differ in use.
        return {theme,
                {p["wall0"], p["wall1"], p["wall2"], p["wall3"], p["wall4"]},
                {p["wall0"], p["wall1"], p["wall2"], p["wall3"], p["wall4"]},
                {p["cyan1"], p["cyan1"], p["cyan2"], p["cyan3"]}};
    }
    throw std::runtime_error("unknown level theme \"" + theme + "\"");
}

// The background layer is drawn in order of x, so a picture wider than the sky's 128-pixel
// columns would be covered by the next column's sky: wide silhouettes go in as 128-wide slices,
// named BASE + variant + "." + slice, each placed with its own column.
void addSlices(TileSet& set, const std::string& base, int variant, const Canvas& picture) {
    for (int k = 0; k * 128 < picture.width(); ++k) {
        Canvas slice(128, picture.height());
        slice.copyRect(picture, k * 128, 0, 128, picture.height(), 0, 0);
        set.add(base + std::to_string(variant) + "." + std::to_string(k), std::move(slice));
    }
}

// The slice of a 256-wide silhouette for the column at x: the variant by a hash of its pair.
int sliceAt(const TileSet& tiles, const std::string& base, int x, int seed) {
    const int column = x / 128;
    const int variant = static_cast<int>(hash3(column / 2, seed, 77) % 2);
    return tiles.tn(base + std::to_string(variant) + "." + std::to_string(column % 2));
}

} // namespace

TileSet drawTheme(const std::string& theme, const Palette& p, const Palette& actors) {
    TileSet set;
    addTerrain(set, terrainFor(theme, p));
    addPlatforms(set, theme, p);
    addPickups(set, actors);
    if (theme == "forest") {
        set.add("bg.sky", skyPanel(theme, p, 480));
        {
            Canvas night(128, 128, p["sky0"]);
            for (int i = 0; i < 6; ++i) { // a few stars
                const std::uint32_t hh = hash3(i, 3, 163);
                night.set(static_cast<int>(hh % 128), static_cast<int>((hh >> 8) % 128),
                          i % 3 == 0 ? p["far2"] : p["sky2"]);
            }
            set.add("bg.night", std::move(night));
            set.add("bg.deep", Canvas(128, 128, p["hill0"]));
        }
        for (int v = 0; v < 4; ++v) {
            set.add("bg.hills." + std::to_string(v), farHills(p, v));
            set.add("bg.trees." + std::to_string(v), treeLine(p, v));
        }
        set.add("pine", pineTree(p, 224, 1, false));
        set.add("pinesmall", pineTree(p, 160, 2, false));
        set.add("tree", broadTree(p, 3));
        set.add("bush.0", bush(p, 1));
        set.add("bush.1", bush(p, 2));
        set.add("rock.0", rock(p, 0));
        set.add("rock.1", rock(p, 1));
        set.add("tower", watchtower(p, false));
        set.add("fence", fence(p));
        set.add("branch.0", hangingBranch(p, 0));
        set.add("branch.1", hangingBranch(p, 1));
        set.add("fern.0", fern(p, 0));
        set.add("fern.1", fern(p, 1));
        for (int v = 0; v < 3; ++v) {
            set.add("backdrop." + std::to_string(v), forestCaveWall(p, v));
        }
        set.add("sky.top", duskSkyAbove(p));
    } else if (theme == "facility") {
        for (int v = 0; v < 6; ++v) { // one in six a window, the rest the wall's own detail
            set.add("backdrop." + std::to_string(v), backdropPanel(theme, p, v));
        }
        set.add("bg.sky", skyPanel(theme, p, 160));
        {
            Canvas dusk(128, 160);
            dusk.ditherGradient(0, 0, 128, 160, {p["sky3"], p["sky2"], p["far0"]});
            set.add("bg.dusk", std::move(dusk));
        }
        addSlices(set, "bg.factory", 0, factorySilhouette(p, 0));
        addSlices(set, "bg.factory", 1, factorySilhouette(p, 1));
        for (int v = 0; v < 2; ++v) {
            set.add("bg.hall." + std::to_string(v), hallPanel(p, v + 1));
        }
        set.add("lamp", sodiumLamp(p));
        set.add("pipe", pipeRun(p, 128));
        set.add("tank", tank(p, false));
        set.add("sign", hazardSign(p));
        set.add("vat", vat(p));
        set.add("cables.0", cables(p, 0, false));
        set.add("cables.1", cables(p, 1, false));
    } else {
        for (int v = 0; v < 6; ++v) { // one in six a window, the rest the wall's own detail
            set.add("backdrop." + std::to_string(v), backdropPanel(theme, p, v));
        }
        set.add("bg.sky", skyPanel(theme, p, 128));
        {
            Canvas glow(128, 128);
            glow.ditherGradient(0, 0, 128, 128, {p["sky0"], p["sky1"], p["sky2"], p["sky3"]});
            set.add("bg.glow", std::move(glow));
        }
        addSlices(set, "bg.city", 0, citySkyline(p, 0));
        addSlices(set, "bg.city", 1, citySkyline(p, 1));
        set.add("specimen", tank(p, true));
        set.add("screen.0", screenPanel(p, 0));
        set.add("screen.1", screenPanel(p, 1));
        set.add("rack", serverRack(p));
        set.add("warnlight", warningLight(p));
        set.add("desk", labDesk(p));
        set.add("cables.0", cables(p, 0, true));
        set.add("cables.1", cables(p, 1, true));
    }
    return set;
}

bool isDecorationTile(const std::string& name) {
    const std::string base = name.substr(0, name.find('.'));
    static const char* const others[] = {"top",  "topleft", "topright", "left",     "right",
                                         "bottom", "bottomleft", "bottomright", "fill", "fill64",
                                         "deep", "plat", "platleft", "platright", "item",
                                         "bg",   "backdrop", "sky"};
    for (const char* o : others) {
        if (base == o) {
            return false;
        }
    }
    return true;
}

std::vector<TilePlace> themeBackground(const std::string& theme, const TileSet& tiles,
                                       const LevelSource& src) {
    std::vector<TilePlace> out;
    const int mapWidth = src.columns() * CELL;
    const int bgWidth = static_cast<int>(mapWidth * 0.375) + 640 + 256;
    const int top = src.originY, bottom = src.originY + src.rowCount() * CELL;
    if (theme == "forest") {
        // Column by column: the sky, then one of four hill ridges, then one of four tree lines
        // set a little higher or lower, all picked by a hash of the place, so the far hills and
        // the tree line never show a period.
        // Night above the sky panel and the far land's dark below it, so a map that reaches
        // above y 0 or below 480 is covered at every height the camera can show.
        for (int x = 0; x < bgWidth; x += 128) {
            for (int y = -128; y > top - 128; y -= 128) {
                out.push_back({tiles.tn("bg.night"), x, y});
            }
            out.push_back({tiles.tn("bg.sky"), x, 0});
            out.push_back({tiles.variant("bg.hills", x, 0), x, 250});
            const int rise = static_cast<int>(hash3(x, 1, 185) % 9) - 4;
            out.push_back({tiles.variant("bg.trees", x, 1), x, 300 + rise});
            for (int y = 408; y < bottom; y += 128) {
                out.push_back({tiles.tn("bg.deep"), x, y});
            }
        }
    } else if (theme == "facility") {
        // Dusk over the works at the surface, a dim hall below it.
        for (int x = 0; x < bgWidth; x += 128) {
            out.push_back({tiles.tn("bg.sky"), x, top});
            out.push_back({tiles.tn("bg.dusk"), x, top + 160});
            for (int y = top + 320; y < bottom; y += 128) {
                out.push_back({tiles.variant("bg.hall", x, y), x, y});
            }
            out.push_back({sliceAt(tiles, "bg.factory", x, 0), x, top + 170});
        }
    } else {
        const int glowTop = bottom - 192 - 96 - 64;
        for (int x = 0; x < bgWidth; x += 128) {
            for (int y = glowTop - 128; y > top - 128; y -= 128) {
                out.push_back({tiles.tn("bg.sky"), x, y});
            }
            out.push_back({tiles.tn("bg.glow"), x, glowTop});
            out.push_back({tiles.tn("bg.glow"), x, glowTop + 128});
            out.push_back({sliceAt(tiles, "bg.city", x, 2), x, bottom - 192 - 96});
            out.push_back({tiles.tn("bg.glow"), x, bottom - 96}); // under the city, to the foot
        }
    }
    return out;
}

Canvas forestScene(const Palette& p) {
    Canvas c(640, 480);
    c.ditherGradient(0, 0, 640, 480,
                     {p["sky0"], p["sky1"], p["sky2"], p["sky3"], p["sky4"], p["sky5"]});
    // A low sun.
    c.fillEllipse(470, 330, 34, 34, p["sky5"]);
    for (int x = 0; x < 640; x += 128) {
        c.blit(farHills(p, static_cast<int>(hash3(x, 0, 4) % 4)), x, 230);
    }
    for (int x = -40; x < 640; x += 128) {
        c.blit(treeLine(p, x), x, 290);
    }
    // The tower stands on the ground well below the title and its tag line.
    c.blit(watchtower(p, true), 440, 140);
    c.blit(pineTree(p, 224, 1, false), 20, 176);
    c.blit(broadTree(p, 3), 250, 208);
    c.blit(pineTree(p, 160, 2, false), 560, 240);
    // The ground painted as one piece, so its stones and roots never repeat across the screen.
    const Terrain t = terrainFor("forest", p);
    {
        Canvas ground(640, 80);
        paintBody(ground, t, 17, 3, 1, 0);
        paintEdges(ground, t, {true, false, false, false}, 17, 3, 1);
        c.blit(ground, 0, 400);
    }
    c.blit(bush(p, 1), 200, 370);
    c.blit(rock(p, 0), 380, 370);
    c.blit(fern(p, 0), -10, 420);
    return c;
}

} // namespace content
