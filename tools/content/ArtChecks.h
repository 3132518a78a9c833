#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace content {

// Checks of the pictures' quality that the game's readers cannot see: the display face's glyphs
// are told apart, the actors use only the actors' palette, the player stands out from each
// level's backdrop, the decorations keep to their level's palette. Each returns its problems as "file: record: what is wrong".

// No two glyphs of the display face, drawn at 1x, differ in fewer pixels than this.
constexpr int MIN_GLYPH_DISTANCE = 3;
// The player against each level's backdrop: the median contrast ratio of the relative
// luminances over the backdrop's pixels.
constexpr double MIN_PLAYER_CONTRAST = 2.5;

struct GlyphDistance {
    char a = 0, b = 0;
    int pixels = 0;
};
// Every pair of the face's glyphs, closest first.
std::vector<GlyphDistance> glyphDistances();
std::vector<std::string> checkGlyphs();

// Every opaque pixel of every frame of the sprite sheet is a colour of `paletteFile`.
std::vector<std::string> checkActorColours(const std::filesystem::path& gameDir,
                                           const std::filesystem::path& paletteFile);

// Every opaque pixel of each level's decoration tiles (the props and plants set among the
// platforms, not the terrain, the backgrounds or the pickups) is a colour of the level's palette.
// The tiles are named by drawing each level's theme from the content sources.
std::vector<std::string> checkDecorationColours(const std::filesystem::path& gameDir,
                                                const std::filesystem::path& contentDir);

struct LevelContrast {
    int level = 0;
    std::string layer;   // "middle layer" (the walls and props behind the play) or "background"
    double player = 0;   // relative luminance of the player's lit armour (the standing
                         // figure's lighter half of pixels, averaged)
    double backdrop = 0; // median luminance of the layer's pixels as placed
    double ratio = 0;    // median over those pixels of (lighter + 0.05) / (darker + 0.05)
};
std::vector<LevelContrast> measureContrast(const std::filesystem::path& gameDir);
std::vector<std::string> checkContrast(const std::filesystem::path& gameDir);

// All of the above for a built pack, with the actors' palette from the content sources.
std::vector<std::string> checkArt(const std::filesystem::path& gameDir,
                                  const std::filesystem::path& contentDir);

} // namespace content
