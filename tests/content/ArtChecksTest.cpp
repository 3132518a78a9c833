// The checks of the pictures' quality: glyphs told apart at 1x, actors in their palette only,
// the player standing out from every level's backdrop; and the drawing rules they rest on.
#include "ActorArt.h"
#include "ArtChecks.h"
#include "Atlas.h"
#include "PackBuilder.h"
#include "Palette.h"
#include "Platform/PngFile.h"
#include "Platform/Renderer.h"
#include "LevelSource.h"
#include "SpriteSpec.h"
#include "TileArt.h"

#include <gtest/gtest.h>

#include "support/BuiltPack.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {


// Covers what the content tool draws. The plain tests get their subject from content functions:
// glyph distances, palette ramps, atlas rectangles, dying frames and theme backgrounds. The
// ArtChecks tests start from a built pack: they measure good() as it is, or repaint a sheet in a
// directory from copy() and expect the matching check to complain. The checks return lists of
// messages, which joined() turns into one string, so a pass equals "" and a failure prints every
// message.
std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) {
        all += l + "\n";
    }
    return all;
}

// The pair is matched in both orders, so callers need not know which glyph the list puts first. A
// pair that is not listed gives -1, which is below every floor asked for here and so fails the
// test instead of passing silently.
int distance(char a, char b) {
    for (const content::GlyphDistance& d : content::glyphDistances()) {
        if ((d.a == a && d.b == b) || (d.a == b && d.b == a)) {
            return d.pixels;
        }
    }
    return -1;
}

// Rewrites every opaque pixel of a PNG of the pack with `colour`, or only the first one.
void paint(const fs::path& file, std::uint32_t colour, bool firstOnly) {
    // A failed ASSERT leaves only this helper, which has to return void for it; the calling test
    // carries on, already marked as failed.
    Platform::PngPixels png;
    ASSERT_TRUE(Platform::loadPng(file.string(), png));
    for (std::uint32_t& p : png.argb) {
        // Alpha is the top byte. Clear pixels stay clear, so the shapes on the sheet keep their
        // outline and only their colours change.
        if ((p >> 24) != 0) {
            p = colour;
            if (firstOnly) {
                break;
            }
        }
    }
    // The sheet is overwritten in place, so the path must lie in a copy of the pack.
    ASSERT_TRUE(Platform::savePng(file.string(), png.width, png.height, png.argb.data()));
}

// A string literal cannot itself be a template argument, so the prefix needs a named array with
// static storage.
constexpr char kArtChecksPrefix[] = "skarnveil-art-";
using ArtChecks = testsupport::BuiltPackTest<kArtChecksPrefix>;

} // namespace

TEST(Glyphs, EveryPairDiffersInAFewPixelsAndTheLettersThatLookedAlikeInMany) {
    EXPECT_EQ(joined(content::checkGlyphs()), "");
    const auto all = content::glyphDistances();
    // front() on an empty vector is undefined, so the test has to stop here. Testing only front()
    // against the minimum speaks for all pairs only when the list starts with the closest one.
    ASSERT_FALSE(all.empty());
    EXPECT_GE(all.front().pixels, content::MIN_GLYPH_DISTANCE)
        << all.front().a << " " << all.front().b;
    // The pairs players misread: "ONBREL", "GANE OVER", "BUILT HITH", a comma for a semicolon.
    struct Pair {
        char a, b;
        int atLeast;
    };
    for (const Pair& p : {Pair{'M', 'N', 6}, Pair{'M', 'H', 6}, Pair{'N', 'H', 6},
                          Pair{'W', 'H', 6}, Pair{'W', 'M', 6}, Pair{'V', 'U', 6},
                          Pair{'W', 'N', 6}, Pair{',', '.', 4}, Pair{',', ':', 4},
                          Pair{'(', 'C', 4}, Pair{')', '(', 6}, Pair{'O', '0', 6}}) {
        // A floor of 6 passes at 6 differing pixels and fails at 5.
        EXPECT_GE(distance(p.a, p.b), p.atLeast) << p.a << " and " << p.b;
    }
}

TEST(PaletteRamps, StepsStayOnTheColoursOwnRampAndClampAtItsEnds) {
    const fs::path file = ArtChecks::tempPath("palette.txt");
    {
        // The inner block closes the stream, so the text is flushed to disk before the palette is
        // loaded from it.
        std::ofstream out(file);
        out << "# test\nrust0 #100000\nrust1 #200000\nrust2 #300000\nflash0 #ffffff\n";
    }
    const content::Palette p = content::Palette::load(file);
    fs::remove(file);
    struct Case {
        std::uint32_t from;
        int steps;
        std::uint32_t to;
    };
    // 0xFF200000 is rust1, so +1 gives rust2 and -1 gives rust0. Five steps up from rust2 and
    // three down from rust0 stay where they are. flash0 is alone on its ramp and returns itself,
    // and 0xFF123456, which is on no ramp, comes back unchanged.
    for (const Case& c : {Case{0xFF200000u, 1, 0xFF300000u}, Case{0xFF200000u, -1, 0xFF100000u},
                          Case{0xFF300000u, 5, 0xFF300000u}, Case{0xFF100000u, -3, 0xFF100000u},
                          Case{0xFFFFFFFFu, -1, 0xFFFFFFFFu}, Case{0xFF123456u, 1, 0xFF123456u}}) {
        EXPECT_EQ(p.step(c.from, c.steps), c.to) << std::hex << c.from << " " << c.steps;
    }
    EXPECT_EQ(p.darkest(0xFF300000u), 0xFF100000u);
    EXPECT_TRUE(p.contains(0xFF200000u));
    // One unit of blue away from rust1 is already foreign: membership is an exact match.
    EXPECT_FALSE(p.contains(0xFF200001u));
}

TEST(Atlas, SkylinePacksWithoutOverlapAndKeepsEveryGutter) {
    content::Atlas atlas("test", 300, 300);
    std::vector<int> ids;
    for (int i = 0; i < 40; ++i) {
        // Since 37 shares no factor with 40, the widths 5 to 44 come up once each, in mixed order;
        // heights lie between 5 and 64. For i = 1 this gives 42 by 58.
        const int w = 5 + (i * 37) % 40, h = 5 + (i * 53) % 60;
        ids.push_back(atlas.add(content::Canvas(w, h, 0xFF000000u | static_cast<unsigned>(i + 1))));
    }
    // All pictures are added before pack(), and their places are read through the ids after it.
    atlas.pack();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const content::Rect& a = atlas.rect(ids[i]);
        // Starting at 1 and ending by 299 in a 300-pixel atlas leaves a free pixel along each
        // border.
        EXPECT_GE(a.x, 1);
        EXPECT_GE(a.y, 1);
        EXPECT_LE(a.x + a.w, 299);
        EXPECT_LE(a.y + a.h, 299);
        for (std::size_t j = i + 1; j < ids.size(); ++j) {
            const content::Rect& b = atlas.rect(ids[j]);
            // Rectangles grown by the 1-pixel gutter may touch but never overlap the other.
            const bool apart = a.x + a.w + 1 <= b.x || b.x + b.w + 1 <= a.x ||
                               a.y + a.h + 1 <= b.y || b.y + b.h + 1 <= a.y;
            // A picture at x 1 and 42 wide fills columns 1 to 42; column 43 is its gutter, so a
            // neighbour on its right may start at 44. Being apart along one axis is enough.
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
}

TEST(Dying, OpensOnASolidFlashAndThinsOutAndBossesDieLonger) {
    const auto specs = content::loadSpriteSpecs(content::defaultContentDir() / "sprites.txt");
    const content::Palette p =
        content::Palette::load(content::defaultContentDir() / "palettes" / "actors.txt");
    int checked = 0;
    for (const content::SpriteSpec& s : specs) {
        for (std::size_t a = 0; a < s.anims.size(); ++a) {
            if (!s.anims[a].dying) {
                continue;
            }
            ++checked;
            const int frames = static_cast<int>(s.anims[a].delays.size());
            const bool boss = s.name == "mech" || s.name == "dread" || s.name == "doctor";
            EXPECT_GE(frames, boss ? 16 : 7) << s.name;
            auto opaque = [](const content::Canvas& c) {
                int n = 0;
                for (std::uint32_t px : c.pixels()) {
                    n += (px >> 24) != 0 ? 1 : 0;
                }
                return n;
            };
            // The first frame, shown the moment the actor dies, is the solid flash.
            const content::Canvas flash = content::drawActorFrame(s, a, 0, p);
            const int whole = opaque(flash);
            EXPECT_GT(whole, 0) << s.name;
            for (std::uint32_t px : flash.pixels()) {
                if ((px >> 24) != 0) {
                    ASSERT_TRUE(px == p["flash0"] || px == p["sodium3"]) << s.name << std::hex << px;
                }
            }
            // Something is seen breaking up on every frame after it, and the last is thin
            // remains, so the actor does not vanish at once when it is taken away.
            for (int f = 1; f < frames; ++f) {
                EXPECT_GT(opaque(content::drawActorFrame(s, a, f, p)), 0) << s.name << " " << f;
            }
            EXPECT_LT(opaque(content::drawActorFrame(s, a, frames - 1, p)), whole / 3) << s.name;
        }
    }
    EXPECT_EQ(checked, 7); // cyborg, drone, Mech, Dread, both turrets, Doctor
}

TEST_F(ArtChecks, BuiltPackPassesAndGivesTheContrastOfEachLevel) {
    EXPECT_EQ(joined(content::checkArt(good(), content::defaultContentDir())), "");
    // The figures are printed even when the test passes, so a level drifting towards the limit can
    // be seen early.
    const auto figures = content::measureContrast(good());
    ASSERT_EQ(figures.size(), 6u); // three levels, each with a middle layer and a background
    for (const content::LevelContrast& c : figures) {
        std::cout << "level " << c.level << " " << c.layer << ": player " << c.player
                  << " backdrop " << c.backdrop << " contrast " << c.ratio << ":1\n";
        EXPECT_GE(c.ratio, content::MIN_PLAYER_CONTRAST) << c.level << " " << c.layer;
    }
}

TEST_F(ArtChecks, AForeignColourInAFrameIsNamed) {
    const fs::path dir = copy("foreign");
    // A single wrong pixel must be enough. The report shows the colour without its alpha, hence
    // #123457.
    paint(dir / "Graphics" / "sprites.png", 0xFF123457u, true);
    const std::string report = joined(content::checkActorColours(
        dir, content::defaultContentDir() / "palettes" / "actors.txt"));
    EXPECT_NE(report.find("not actor palette colours (e.g. #123457)"), std::string::npos) << report;
}

TEST_F(ArtChecks, AForeignColourInADecorationIsNamedWithItsTile) {
    const fs::path dir = copy("decor");
    paint(dir / "Graphics" / "level2.png", 0xFF123457u, false);
    const std::string report =
        joined(content::checkDecorationColours(dir, content::defaultContentDir()));
    // The vat is a decoration; the terrain, painted too, is not held to the palette here.
    EXPECT_NE(report.find("level2.png: tile "), std::string::npos) << report;
    EXPECT_NE(report.find("\"vat\": "), std::string::npos) << report;
    EXPECT_NE(report.find("not level2 palette colours (e.g. #123457)"), std::string::npos) << report;
    EXPECT_EQ(report.find("\"fill"), std::string::npos) << report;
    EXPECT_EQ(report.find("level1.png"), std::string::npos) << report;
}

TEST_F(ArtChecks, ABackdropAsBrightAsThePlayerIsNamed) {
    const fs::path dir = copy("flat");
    const auto figures = content::measureContrast(dir);
    ASSERT_FALSE(figures.empty());
    // Level 3's whole sheet in a grey of the player's own lit luminance.
    const double l = figures.front().player;
    // Undoes a gamma of 2.2 to turn luminance into a byte: 0.5 gives 0.73 of 255, cut to 186.
    // Multiplying by 0x010101 copies that byte into red, green and blue, here 0xBABABA.
    const int v = static_cast<int>(255.0 * std::pow(l, 1 / 2.2));
    paint(dir / "Graphics" / "level3.png",
          0xFF000000u | static_cast<std::uint32_t>(v * 0x010101), false);
    const std::string report = joined(content::checkContrast(dir));
    EXPECT_NE(report.find("level3.level: middle layer: the player stands out from it only"),
              std::string::npos)
        << report;
    // Level 1's sheet was not painted, so a complaint about it would mean the check blames the
    // wrong level.
    EXPECT_EQ(report.find("level1.level"), std::string::npos) << report;
}

// Maps that go up and down: every theme's background covers every height of the map in every
// column of the background's width, so no empty sky shows in a tall level.
TEST(Backgrounds, CoverEveryHeightOfATallMapInEveryColumn) {
    const auto actors =
        content::Palette::load(content::defaultContentDir() / "palettes" / "actors.txt");
    for (int level = 1; level <= 3; ++level) {
        const auto palette = content::Palette::load(content::defaultContentDir() / "palettes" /
                                                    ("level" + std::to_string(level) + ".txt"));
        const std::string theme = level == 1 ? "forest" : (level == 2 ? "facility" : "tower");
        const content::TileSet tiles = content::drawTheme(theme, palette, actors);
        content::LevelSource src;
        src.theme = theme;
        src.originY = -1024;
        src.rows.assign(90, std::string(60, '.')); // y -1024 to 1856, 1920 wide
        const auto places = content::themeBackground(theme, tiles, src);
        const int top = src.originY, bottom = src.originY + 90 * content::CELL;
        // The layer scrolls at 0.375 of the camera: it spans the map's width times that, plus
        // the screen.
        for (int x = 0; x < 60 * 32 * 3 / 8 + 640; x += 64) {
            // Rows of this column where some placed picture is opaque.
            std::vector<bool> covered(static_cast<std::size_t>(bottom - top), false);
            for (const auto& p : places) {
                if (p.x <= x && x < p.x + tiles.width(p.tn)) {
                    // Picture numbers start at 1, while the vector of pictures starts at 0.
                    const content::Canvas& picture = tiles.pictures()[static_cast<std::size_t>(p.tn - 1)];
                    // Clamped to the map, since a picture may stick out above or below it and y -
                    // top must stay inside covered. A picture at y -1100 and 200 tall counts from
                    // -1024 to -901.
                    for (int y = std::max(top, p.y); y < std::min(bottom, p.y + tiles.height(p.tn)); ++y) {
                        if (picture.opaque(x - p.x, y - p.y)) {
                            covered[static_cast<std::size_t>(y - top)] = true;
                        }
                    }
                }
            }
            int gaps = 0;
            for (bool c : covered) {
                gaps += c ? 0 : 1;
            }
            // Gaps are counted first, so a bare column gives one message instead of one for each
            // of up to 2880 rows.
            EXPECT_EQ(gaps, 0) << theme << " column x " << x;
        }
    }
}
