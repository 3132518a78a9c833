#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct _TTF_Font;   // only the platform layer sees inside
struct SDL_Texture; // likewise

namespace Platform {

// A TrueType face at a pixel height, drawn antialiased by the Renderer that opened it. The pixel
// height is the height of a line (ascent plus descent), the way the game's text sizes are meant.
// Destroying the renderer first is safe.
class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Height of one line of text in pixels: at most the requested pixel height.
    int height() const { return height_; }

private:
    friend class Renderer;
    Font(_TTF_Font* native, int height, std::weak_ptr<const void> device);

    // Rendered strings, kept because the game draws the same few texts frame after frame.
    struct CachedText {
        std::string text;
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastUse = 0;
        std::uint32_t modulation = 0xFFFFFFFF;
    };
    static constexpr std::size_t kCacheSize = 32;

    _TTF_Font* native_;
    int height_;
    std::weak_ptr<const void> device_;
    mutable std::vector<CachedText> cache_;
    mutable std::uint64_t useCount_ = 0;
};

} // namespace Platform
