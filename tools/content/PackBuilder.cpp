/*
 * Turns the content sources into game files. For the sprite and level sheets, pictures are drawn
 * and added to an Atlas, and after pack() has placed them their rectangles go out as text beside
 * the PNG, with the ids from Atlas::add linking the two steps. The actor palette and sprite specs
 * are loaded once and shared by the sprite sheet and the levels. Failures leave as exceptions, and
 * files written before one stay in place.
 */
#include "PackBuilder.h"

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "ActorArt.h"
#include "Atlas.h"
#include "FontSheet.h"
#include "LevelCompiler.h"
#include "LevelSource.h"
#include "Palette.h"
#include "Platform/Renderer.h"
#include "ScreenArt.h"
#include "SpriteSpec.h"
#include "TileArt.h"
#include "sound/SoundPack.h"

#ifndef SKARNVEIL_CONTENT_DIR
#define SKARNVEIL_CONTENT_DIR "content"
#endif

namespace content {

namespace fs = std::filesystem;

fs::path defaultContentDir() {
    return fs::path(SKARNVEIL_CONTENT_DIR);
}

namespace {

void writePng(const fs::path& path, const Canvas& canvas) {
    if (!Platform::savePng(path.string(), canvas.width(), canvas.height(),
                           canvas.pixels().data())) {
        throw std::runtime_error(path.string() + ": cannot write the picture");
    }
}

void writeText(const fs::path& path, const std::string& text) {
    // Binary mode keeps a line break one byte long on every platform; the item files count their
    // separators in characters.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // A stream that failed to open ignores the write and is still false here, so this one test
    // covers a bad path too.
    if (!out) {
        throw std::runtime_error(path.string() + ": cannot write the file");
    }
}

// Whole values lose the decimal point, so 2.0f gives 2. Others get nine significant digits, enough
// to read the same float back: 0.1f gives 0.100000001. The 1e9 bound keeps the cast in range, and
// NaN or infinity goes to the stream.
std::string number(float value) {
    if (std::floor(value) == value && std::fabs(value) < 1e9f) {
        return std::to_string(static_cast<long long>(value));
    }
    std::ostringstream out;
    out.precision(9);
    out << value;
    return out.str();
}

// Identical pictures (the empty frames of a dying animation, repeated poses) share one place.
class FramePool {
public:
    explicit FramePool(Atlas& atlas) : atlas_(atlas) {}
    int add(const Canvas& picture) {
        // The size belongs in the key because a 2 x 8 and a 4 x 4 picture could hold the same 16
        // pixels in the same order.
        std::string key = std::to_string(picture.width()) + "x" + std::to_string(picture.height());
        key.append(reinterpret_cast<const char*>(picture.pixels().data()),
                   picture.pixels().size() * sizeof(Argb));
        const auto found = ids_.find(key);
        if (found != ids_.end()) {
            return found->second;
        }
        const int id = atlas_.add(picture);
        ids_.emplace(std::move(key), id);
        return id;
    }

private:
    Atlas& atlas_;
    std::map<std::string, int> ids_;
};

// A slot absent from the specs yields height 0, since operator[] creates the entry; of two specs
// with one slot the later counts.
ActorHeights actorHeights(const std::vector<SpriteSpec>& specs, int level) {
    std::map<int, int> bySlot;
    for (const SpriteSpec& s : specs) {
        bySlot[s.slot] = s.height;
    }
    // The boss sprite differs by level, and its height is filed under key 5 in all three.
    const int bossSlot = level == 1 ? 5 : (level == 2 ? 8 : 15);
    return {
        {0, bySlot[1]}, {1, bySlot[2]}, {2, bySlot[13]}, {3, bySlot[14]}, {5, bySlot[bossSlot]}};
}

void buildSprites(const fs::path& contentDir, const fs::path& graphics, const Palette& actors,
                  const std::vector<SpriteSpec>& specs) {
    Atlas atlas("Graphics/sprites.png", 1600, 1600);
    FramePool pool(atlas);
    // ids[sprite][anim][frame]
    std::vector<std::vector<std::vector<int>>> ids;
    // Frames with equal pictures get the same id here, but their delays and boxes are still
    // written one by one below, so sharing a picture does not tie the frames together.
    for (const SpriteSpec& described : specs) {
        auto& perAnim = ids.emplace_back();
        for (std::size_t a = 0; a < described.anims.size(); ++a) {
            auto& frames = perAnim.emplace_back();
            for (std::size_t f = 0; f < described.anims[a].delays.size(); ++f) {
                frames.push_back(
                    pool.add(drawActorFrame(described, a, static_cast<int>(f), actors)));
            }
        }
    }
    atlas.pack();
    std::ostringstream out;
    for (std::size_t s = 0; s < specs.size(); ++s) {
        const SpriteSpec& described = specs[s];
        // A sprite is its slot number, then for each frame a line with rectangle and delay, its
        // boxes, each opened by B, and a closing E. A semicolon ends an animation, an underscore
        // the sprite.
        out << described.slot << '\n';
        for (std::size_t a = 0; a < described.anims.size(); ++a) {
            const AnimSpec& anim = described.anims[a];
            for (std::size_t f = 0; f < anim.delays.size(); ++f) {
                const Rect& r = atlas.rect(ids[s][a][f]);
                out << r.x << ' ' << r.y << ' ' << r.w << ' ' << r.h << ' '
                    << number(anim.delays[f]) << '\n';
                for (const BoxSpec& b : anim.boxes) {
                    const int fi = static_cast<int>(f);
                    // Both ends count: a box with firstFrame 1 and lastFrame 2 is written for
                    // frames 1 and 2 of a four-frame animation.
                    if (fi < b.firstFrame || fi > b.lastFrame) {
                        continue;
                    }
                    out << "B\n"
                        << b.x << ' ' << b.y << ' ' << b.w << ' ' << b.h << ' ' << b.type << '\n';
                }
                out << "E\n";
            }
            out << ";\n";
        }
        out << "_\n";
    }
    writeText(graphics / "level1.sprites", out.str());
    writePng(graphics / "sprites.png", atlas.sheet());
    (void)contentDir;
}

void buildLevel(const fs::path& contentDir, const fs::path& graphics, int level,
                const Palette& actors, const std::vector<SpriteSpec>& specs) {
    const std::string name = "level" + std::to_string(level);
    const LevelSource source = loadLevelSource(contentDir / "levels" / (name + ".txt"));
    if (source.number != level) {
        throw std::runtime_error(source.file.string() + ": says it is level " +
                                 std::to_string(source.number));
    }
    const Palette palette = Palette::load(contentDir / "palettes" / (source.palette + ".txt"));
    const TileSet tiles = drawTheme(source.theme, palette, actors);
    // PackChecker demands the same sheet sizes, so both places must change together.
    const int sheetSize = level == 1 ? 1200 : 600;
    Atlas atlas("Graphics/" + name + ".png", sheetSize, sheetSize);
    std::vector<int> ids;
    for (const Canvas& picture : tiles.pictures()) {
        ids.push_back(atlas.add(picture));
    }
    atlas.pack();
    std::ostringstream tilesFile;
    // Records keep the order of tiles.pictures(), because a tile number is a position in that
    // list.
    for (int id : ids) {
        const Rect& r = atlas.rect(id);
        tilesFile << r.x << ' ' << r.y << ' ' << r.w << ' ' << r.h << '\n';
    }
    writeText(graphics / (name + ".tiles"), tilesFile.str());
    // Item types: the picture's rectangle, two separator characters (a blank line), the code.
    std::ostringstream items;
    for (const ItemKind& kind : itemKinds()) {
        // Tile numbers start at 1 and ids at 0, so tile 1 is found at ids[0].
        const Rect& r = atlas.rect(ids[static_cast<std::size_t>(tiles.tn(kind.tile) - 1)]);
        items << r.x << ' ' << r.y << ' ' << r.w << ' ' << r.h << "\n\n" << kind.code << '\n';
    }
    items << "_\n";
    writeText(graphics / (name + ".items"), items.str());
    const LevelData data = compileLevel(source, tiles, actorHeights(specs, level),
                                        themeBackground(source.theme, tiles, source));
    std::ostringstream levelFile;
    writeLevel(levelFile, data);
    writeText(graphics / (name + ".level"), levelFile.str());
    writePng(graphics / (name + ".png"), atlas.sheet());
}

} // namespace

void buildGraphics(const fs::path& contentDir, const fs::path& gameDir) {
    const fs::path graphics = gameDir / "Graphics";
    std::error_code error;
    // This creates gameDir as well when needed, which the icon relies on below; an existing folder
    // is no error.
    fs::create_directories(graphics, error);
    if (error) {
        throw std::runtime_error(graphics.string() + ": cannot create the folder");
    }
    const Palette actors = Palette::load(contentDir / "palettes" / "actors.txt");
    const Palette level1 = Palette::load(contentDir / "palettes" / "level1.txt");
    const std::vector<SpriteSpec> specs = loadSpriteSpecs(contentDir / "sprites.txt");
    buildSprites(contentDir, graphics, actors, specs);
    for (int level = 1; level <= 3; ++level) {
        buildLevel(contentDir, graphics, level, actors, specs);
    }
    const HudSheet hud = drawHud(actors);
    std::ostringstream hudTiles;
    for (const Rect& r : hud.rects) {
        hudTiles << r.x << ' ' << r.y << ' ' << r.w << ' ' << r.h << '\n';
    }
    writeText(graphics / "HUD.tiles", hudTiles.str());
    writePng(graphics / "HUD.png", hud.sheet);
    writePng(graphics / "OmbrelLogo.png", drawLogo(actors));
    writePng(graphics / "menu2.png", drawMenu(actors, level1));
    writePng(graphics / "credits.png", drawCredits(actors, level1));
    writePng(graphics / "gameOver.png", drawGameOver(actors));
    writePng(gameDir / "skarnveil.png", drawIcon(actors));
    const FontSheet font = drawFontSheet();
    writePng(graphics / "font.png", font.sheet);
    writeText(graphics / "font.txt", font.metrics);
}

void buildPack(const fs::path& contentDir, const fs::path& gameDir) {
    buildGraphics(contentDir, gameDir);
    sound::writeSoundPack(gameDir);
}

} // namespace content
