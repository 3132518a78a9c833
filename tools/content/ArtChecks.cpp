/*
 * Judges a built pack's pictures by measuring pixels and returns each finding as a line of text,
 * so an empty list means nothing was found. The glyph check draws its own pictures in memory,
 * while the others decode the pack's PNG sheets and walk the rectangles its sprite and tile
 * records give. Two steps are split into a measurement and a check: glyphDistances and
 * measureContrast return the numbers, and checkGlyphs and checkContrast hold them against the
 * limits. checkArt runs the four checks in turn and joins their lists. Nothing is shared between
 * checks, so each loads what it needs and can be called alone.
 */
#include "ArtChecks.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "Content/LevelFileReader.h"
#include "Content/SpriteFileReader.h"
#include "Content/TilesFileReader.h"
#include "LevelSource.h"
#include "Palette.h"
#include "PixelFont.h"
#include "Platform/PngFile.h"
#include "TileArt.h"

namespace content {

namespace fs = std::filesystem;

namespace {

// Only these 49 characters are compared, which makes 49 * 48 / 2 = 1176 pairs. A character added
// to the font is not checked until it is added here too.
const char* const FACE = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,:-+!?'()/&_";

// Flattens one drawn character row by row, so pixel (x, y) lands at index y * width + x. Each mask
// comes from a canvas of the same size, which lets glyphDistances compare two masks index by
// index.
std::vector<bool> glyphMask(char c) {
    Canvas canvas(8, 7);
    drawText(canvas, 0, 0, std::string(1, c), TextStyle{});
    std::vector<bool> mask;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            mask.push_back(canvas.opaque(x, y));
        }
    }
    return mask;
}

// Undoes the sRGB encoding of one 0..255 channel, giving linear light from 0 to 1. Dark values use
// the straight segment (10 gives about 0.003) and the rest the power curve (128 gives about 0.216,
// not 0.5).
double channel(int v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Relative luminance: the weights add up to 1, so black gives 0 and white 1. Alpha is ignored, so
// callers drop transparent pixels first.
double luminance(std::uint32_t argb) {
    return 0.2126 * channel(static_cast<int>((argb >> 16) & 255)) +
           0.7152 * channel(static_cast<int>((argb >> 8) & 255)) +
           0.0722 * channel(static_cast<int>(argb & 255));
}

// Outside the sheet this yields 0, whose alpha is 0. The callers skip such pixels, so a rectangle
// that overhangs the sheet is measured only where it lies on it.
std::uint32_t pixelAt(const Platform::PngPixels& png, int x, int y) {
    if (x < 0 || y < 0 || x >= png.width || y >= png.height) {
        return 0;
    }
    // Both factors are widened before the multiplication, so the index is not computed in int.
    return png.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(png.width) +
                    static_cast<std::size_t>(x)];
}

// How many opaque pixels of the rectangle are not palette colours: 0, or that count and one of
// them as "N pixels ... (e.g. #rrggbb)" after `what`.
std::string foreignColours(const Platform::PngPixels& png, const Palette& palette, int left,
                           int top, int right, int bottom, const std::string& what) {
    int foreign = 0;
    std::uint32_t example = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const std::uint32_t c = pixelAt(png, x, y);
            // Any alpha above 0 counts as opaque here, so a half-transparent pixel is tested
            // against the palette as well.
            if ((c >> 24) != 0 && !palette.contains(c)) {
                ++foreign;
                // Overwritten on each hit, so the message shows the last foreign colour in scan
                // order.
                example = c;
            }
        }
    }
    if (foreign == 0) {
        return {};
    }
    std::ostringstream hex;
    hex << std::hex << (example & 0xFFFFFFu);
    return std::to_string(foreign) + " pixels are not " + what + " colours (e.g. #" + hex.str() +
           ")";
}

// A running average that gives 0 when nothing was added, rather than dividing by zero.
struct Mean {
    double sum = 0;
    long long count = 0;
    double value() const { return count == 0 ? 0 : sum / static_cast<double>(count); }
};

std::string fixed2(double v) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(2);
    out << v;
    return out.str();
}

} // namespace

// Compares the masks pixel by pixel: the distance of two glyphs is the number of positions where
// one is set and the other is not.
std::vector<GlyphDistance> glyphDistances() {
    const std::string face = FACE;
    std::vector<std::vector<bool>> masks;
    for (char c : face) {
        masks.push_back(glyphMask(c));
    }
    std::vector<GlyphDistance> out;
    for (std::size_t i = 0; i < face.size(); ++i) {
        // Starting after i gives each pair once and never pairs a glyph with itself.
        for (std::size_t j = i + 1; j < face.size(); ++j) {
            int d = 0;
            for (std::size_t k = 0; k < masks[i].size(); ++k) {
                d += masks[i][k] != masks[j][k] ? 1 : 0;
            }
            out.push_back({face[i], face[j], d});
        }
    }
    // checkGlyphs relies on this ascending order. The stable sort keeps pairs of equal distance in
    // the order of FACE, so reports come out the same on each run.
    std::stable_sort(out.begin(), out.end(),
                     [](const GlyphDistance& a, const GlyphDistance& b) { return a.pixels < b.pixels; });
    return out;
}

std::vector<std::string> checkGlyphs() {
    std::vector<std::string> problems;
    for (const GlyphDistance& d : glyphDistances()) {
        if (d.pixels >= MIN_GLYPH_DISTANCE) {
            // The pairs are sorted by distance, so no later one can be too close: with a limit of
            // 3 and distances 1, 2, 3, 5, two pairs are reported and the loop ends at the third.
            break;
        }
        problems.push_back(std::string("font: glyphs '") + d.a + "' and '" + d.b + "': differ in " +
                           std::to_string(d.pixels) + " pixels at 1x, fewer than " +
                           std::to_string(MIN_GLYPH_DISTANCE));
    }
    return problems;
}

// An unreadable palette is returned as the only problem, since no pixel can be judged without it.
// Otherwise there is at most one problem for each frame, with slot, animation and frame counted
// from 0.
std::vector<std::string> checkActorColours(const fs::path& gameDir, const fs::path& paletteFile) {
    std::vector<std::string> problems;
    Palette palette;
    try {
        palette = Palette::load(paletteFile);
    } catch (const std::exception& e) {
        return {std::string("sprites.png: palette: ") + e.what()};
    }
    Platform::PngPixels png;
    if (!Platform::loadPng((gameDir / "Graphics" / "sprites.png").string(), png)) {
        return {}; // the pack check names the missing sheet
    }
    const SpriteSlotRecords slots =
        readSpriteFile((gameDir / "Graphics" / "level1.sprites").string());
    for (std::size_t s = 0; s < slots.size(); ++s) {
        for (std::size_t a = 0; a < slots[s].size(); ++a) {
            for (std::size_t f = 0; f < slots[s][a].size(); ++f) {
                const SpriteFrameRecord& fr = slots[s][a][f];
                // Right and bottom are exclusive: a frame at x 16 with width 24 covers columns 16
                // to 39.
                const std::string foreign = foreignColours(png, palette, fr.x, fr.y, fr.x + fr.w,
                                                           fr.y + fr.h, "actor palette");
                if (!foreign.empty()) {
                    problems.push_back("sprites.png: slot " + std::to_string(s) + " animation " +
                                       std::to_string(a) + " frame " + std::to_string(f) + ": " +
                                       foreign);
                }
            }
        }
    }
    return problems;
}

// The pixels judged are those of the built sheet. The theme is drawn again only to learn which
// tile name belongs to which rectangle.
std::vector<std::string> checkDecorationColours(const fs::path& gameDir, const fs::path& contentDir) {
    std::vector<std::string> problems;
    Palette actors;
    try {
        actors = Palette::load(contentDir / "palettes" / "actors.txt");
    } catch (const std::exception& e) {
        // drawTheme needs the actors' palette for each level, so a failure here ends the whole
        // check.
        return {std::string("actors.txt: ") + e.what()};
    }
    for (int level = 1; level <= 3; ++level) {
        const std::string name = "level" + std::to_string(level);
        LevelSource source;
        Palette palette;
        try {
            source = loadLevelSource(contentDir / "levels" / (name + ".txt"));
            palette = Palette::load(contentDir / "palettes" / (source.palette + ".txt"));
        } catch (const std::exception& e) {
            problems.push_back(name + ".txt: " + e.what());
            // A level whose source or palette fails is reported, and the remaining levels are
            // still checked.
            continue;
        }
        Platform::PngPixels png;
        if (!Platform::loadPng((gameDir / "Graphics" / (name + ".png")).string(), png)) {
            continue; // the pack check names the missing sheet
        }
        const std::vector<TileRect> rects =
            readTilesFile((gameDir / "Graphics" / (name + ".tiles")).string());
        const TileSet tiles = drawTheme(source.theme, palette, actors);
        const std::vector<std::string>& names = tiles.names();
        // Names and rectangles are matched by position, so the drawn tile order must be that of
        // the .tiles file. The double bound stops at the shorter list.
        for (std::size_t k = 0; k < names.size() && k < rects.size(); ++k) {
            if (!isDecorationTile(names[k])) {
                continue;
            }
            const TileRect& r = rects[k];
            const std::string foreign = foreignColours(png, palette, r.left, r.top, r.right,
                                                       r.bottom, source.palette + " palette");
            if (!foreign.empty()) {
                // Tiles are numbered from 1 in the message, as in the level layers, where tile
                // number tn means rects[tn - 1].
                problems.push_back(name + ".png: tile " + std::to_string(k + 1) + " \"" + names[k] +
                                   "\": " + foreign);
            }
        }
    }
    return problems;
}

// Yields up to two entries for each level, one per backdrop layer. Without a usable standing
// figure the result is empty; a level or layer that cannot be measured is left out.
std::vector<LevelContrast> measureContrast(const fs::path& gameDir) {
    std::vector<LevelContrast> out;
    const fs::path graphics = gameDir / "Graphics";
    Platform::PngPixels sprites;
    if (!Platform::loadPng((graphics / "sprites.png").string(), sprites)) {
        return out;
    }
    const SpriteSlotRecords slots = readSpriteFile((graphics / "level1.sprites").string());
    // Guards the access to slots[0][0][0] below.
    if (slots[0].empty() || slots[0][0].empty()) {
        return out;
    }
    // The player's lit armour: the lighter half of the standing figure's pixels.
    std::vector<double> figure;
    const SpriteFrameRecord& stand = slots[0][0][0];
    for (int y = stand.y; y < stand.y + stand.h; ++y) {
        for (int x = stand.x; x < stand.x + stand.w; ++x) {
            const std::uint32_t c = pixelAt(sprites, x, y);
            if ((c >> 24) != 0) {
                figure.push_back(luminance(c));
            }
        }
    }
    if (figure.empty()) {
        return out;
    }
    std::sort(figure.begin(), figure.end());
    Mean lit;
    // With an odd count the middle pixel belongs to the lighter half: of 5 sorted pixels, indices
    // 2 to 4 are averaged. A single pixel is its own lighter half.
    for (std::size_t i = figure.size() / 2; i < figure.size(); ++i) {
        lit.sum += figure[i];
        ++lit.count;
    }
    const double player = lit.value();
    for (int level = 1; level <= 3; ++level) {
        const std::string name = "level" + std::to_string(level);
        Platform::PngPixels sheet;
        if (!Platform::loadPng((graphics / (name + ".png")).string(), sheet)) {
            continue;
        }
        const std::vector<TileRect> rects = readTilesFile((graphics / (name + ".tiles")).string());
        std::ifstream in(graphics / (name + ".level"));
        // Reading the header also moves the stream on to the layers, so it must come before the
        // readTileLayer calls, which take the four layers in file order.
        if (!in || readLevelHeader(in).empty()) {
            continue;
        }
        std::vector<TilePlacement> layers[4];
        for (auto& layer : layers) {
            layer = readTileLayer(in, rects.size() + 1);
        }
        // The backdrop as placed: every opaque pixel of the middle and background layers'
        // pictures, once for each placement, in a histogram of luminance.
        constexpr int BINS = 1024;
        // Keeps each tile's histogram after its first use, so a tile placed hundreds of times is
        // scanned once. It serves both layers but is made anew for each level, because tile
        // numbers refer to that level's own sheet.
        std::map<int, std::vector<long long>> perTile;
        for (int l : {2, 3}) {
            std::vector<long long> histogram(BINS, 0);
            for (const TilePlacement& t : layers[l]) {
                // Tile numbers start at 1; a number without a rectangle adds nothing.
                if (t.tn < 1 || static_cast<std::size_t>(t.tn) > rects.size()) {
                    continue;
                }
                auto found = perTile.find(t.tn);
                if (found == perTile.end()) {
                    const TileRect& r = rects[static_cast<std::size_t>(t.tn - 1)];
                    std::vector<long long> h(BINS, 0);
                    for (int y = r.top; y < r.bottom; ++y) {
                        for (int x = r.left; x < r.right; ++x) {
                            const std::uint32_t c = pixelAt(sheet, x, y);
                            if ((c >> 24) != 0) {
                                // White has luminance 1, which would fall in bin 1024, so the top
                                // is clamped to bin 1023.
                                ++h[static_cast<std::size_t>(
                                    std::min(BINS - 1, static_cast<int>(luminance(c) * BINS)))];
                            }
                        }
                    }
                    found = perTile.emplace(t.tn, std::move(h)).first;
                }
                // The whole tile is added for each placement, so a tile placed ten times weighs
                // ten times as much. Pixels hidden by an overlapping tile still count.
                for (int i = 0; i < BINS; ++i) {
                    histogram[static_cast<std::size_t>(i)] += found->second[static_cast<std::size_t>(i)];
                }
            }
        // The median of the player's contrast over those pixels, and their median luminance.
        std::vector<std::pair<double, long long>> ratios;
        long long total = 0;
        for (int i = 0; i < BINS; ++i) {
            const long long n = histogram[static_cast<std::size_t>(i)];
            if (n == 0) {
                continue;
            }
            // The middle of the bin stands for all its pixels: bin 102 gives 102.5 / 1024, about
            // 0.10. Against a player of 0.40 the ratio is 0.45 / 0.15, about 3. Putting the
            // lighter value on top keeps it at 1 or more whichever side is lighter.
            const double l = (i + 0.5) / BINS;
            const double hi = std::max(player, l), lo = std::min(player, l);
            ratios.emplace_back((hi + 0.05) / (lo + 0.05), n);
            total += n;
        }
        if (total == 0) {
            continue;
        }
        LevelContrast c;
        c.level = level;
        c.layer = l == 2 ? "middle layer" : "background";
        c.player = player;
        long long seen = 0;
        for (int i = 0; i < BINS; ++i) {
            seen += histogram[static_cast<std::size_t>(i)];
            // The median is the first bin where the running count reaches half: with counts 3, 1
            // and 4 the total is 8, and the second bin is taken at 4.
            if (seen * 2 >= total) {
                c.backdrop = (i + 0.5) / BINS;
                break;
            }
        }
        // Contrast falls as the backdrop nears the player's luminance and rises again beyond it,
        // so bin order is not ratio order. The ratios need their own sort, and their median can
        // differ from the contrast with the median backdrop.
        std::sort(ratios.begin(), ratios.end());
        seen = 0;
        for (const auto& [ratio, n] : ratios) {
            seen += n;
            if (seen * 2 >= total) {
                c.ratio = ratio;
                break;
            }
        }
        out.push_back(c);
        }
    }
    return out;
}

// The unrounded ratio is compared, and one exactly at the limit passes. Layers that
// measureContrast left out raise no problem here.
std::vector<std::string> checkContrast(const fs::path& gameDir) {
    std::vector<std::string> problems;
    for (const LevelContrast& c : measureContrast(gameDir)) {
        if (c.ratio < MIN_PLAYER_CONTRAST) {
            problems.push_back("level" + std::to_string(c.level) + ".level: " + c.layer +
                               ": the player stands out from it only " +
                               fixed2(c.ratio) + ":1 (player " + fixed2(c.player) + ", backdrop " +
                               fixed2(c.backdrop) + "), needs " + fixed2(MIN_PLAYER_CONTRAST) +
                               ":1");
        }
    }
    return problems;
}

// Later checks run even when earlier ones found problems, so one call reports everything, in the
// order glyphs, actors, decorations, contrast.
std::vector<std::string> checkArt(const fs::path& gameDir, const fs::path& contentDir) {
    std::vector<std::string> problems = checkGlyphs();
    for (auto& p : checkActorColours(gameDir, contentDir / "palettes" / "actors.txt")) {
        problems.push_back(std::move(p));
    }
    for (auto& p : checkDecorationColours(gameDir, contentDir)) {
        problems.push_back(std::move(p));
    }
    for (auto& p : checkContrast(gameDir)) {
        problems.push_back(std::move(p));
    }
    return problems;
}

} // namespace content
