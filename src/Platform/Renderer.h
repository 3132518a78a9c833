#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Font.h"
#include "Platform/Texture.h"

struct SDL_Renderer; // only the platform layer sees inside
struct SDL_Surface;

namespace Platform {

class Window;

// The game's drawing surface: every frame is drawn into a 640 x 480 picture, which endFrame
// scales (nearest-neighbour, letterboxed) into the window. Pixels are 32-bit ARGB, 0xAARRGGBB.
// Textures and fonts made by a renderer are drawn only by it; it must be destroyed before its
// window.
class Renderer {
public:
    static constexpr int kFrameWidth = 640;
    static constexpr int kFrameHeight = 480;

    // The software renderer on a headless window; otherwise an accelerated one, falling back to
    // software. Null, with a message on stderr, when neither works.
    static std::unique_ptr<Renderer> create(Window& window);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // True for the software renderer, whose frames are the same on every machine.
    bool isSoftware() const { return software_; }
    // True when the picture goes to the window only in whole multiples of its size.
    bool scalesByWholeFactors() const;

    // A PNG (alpha kept) scaled to exactly width x height; null when the file is missing or
    // unreadable or a size is not positive.
    std::unique_ptr<Texture> loadTexture(const std::string& pngPath, int width, int height);
    // Starts reading the picture on a thread of its own: loadTexture of it at that size takes
    // the pixels from there instead of reading the file then, and keeps them for the next time
    // (the level sheets, read while the splash is up).
    void prefetchTexture(const std::string& pngPath, int width, int height);
    // width * height ARGB pixels, row by row; null pixels make a fully transparent texture.
    std::unique_ptr<Texture> createTexture(int width, int height, const std::uint32_t* argbPixels);
    // Null when the file cannot be opened as a font.
    std::unique_ptr<Font> openFont(const std::string& path, int pixelHeight);

    // Starts drawing into the frame, cleared to opaque black. Drawing outside a frame is ignored.
    void beginFrame();
    // Bracket the textured quads of a frame. SDL batches by itself, so they only mark the span.
    void beginBatch() {}
    void endBatch() {}

    // Draws the source rectangle of the texture as a quad: the quad's corner (x, y), with x in
    // 0..width and y in 0..height of the source, goes to the row vector (x - centerX,
    // y - centerY, 0, 1) times the row-major matrix (translation in the fourth row); the first
    // two components are the frame position. Alpha blended, modulated by argb. Corners are
    // rounded to whole pixels. Parts of the source outside the texture are transparent.
    void drawQuad(const Texture& texture, const Rect& source, float centerX, float centerY,
                  const float matrix[16], std::uint32_t argb = 0xFFFFFFFF);
    // Text with its line's top-left corner at (x, y), not clipped, in an ARGB colour.
    void drawText(const Font& font, int x, int y, const std::string& text, std::uint32_t argb);

    // Shows the frame in the window, letterboxed, and presents it.
    void endFrame();
    // Drawn into every frame just before endFrame shows it (and so in its screenshots too): what
    // a replay's viewer says over the game's picture.
    void setFrameOverlay(std::function<void()> overlay) { overlay_ = std::move(overlay); }

    // Drawing over the last frame instead of a cleared one (an overlay such as the pause
    // screen), until endFrame. RendererOverlay.cpp.
    void continueFrame();
    // A rectangle of frame pixels in an ARGB colour, alpha blended over what is there.
    void fillRect(int x, int y, int width, int height, std::uint32_t argb);
    // Width in pixels of a line of text in the font; 0 when it cannot be measured.
    int textWidth(const Font& font, const std::string& text) const;

    // The last drawn frame (or the one being drawn), kFrameWidth * kFrameHeight ARGB pixels row
    // by row; empty if the device cannot read it back.
    std::vector<std::uint32_t> readFrame();
    bool saveFramePng(const std::string& path);

private:
    Renderer(SDL_Renderer* native, SDL_Texture* frame, bool software);

    SDL_Renderer* native_;
    SDL_Texture* frame_;
    // Textures and fonts watch this to know whether their SDL objects still exist.
    std::shared_ptr<const void> alive_;
    bool software_;
    bool inFrame_ = false;
    std::function<void()> overlay_;
    std::map<std::string, std::future<SDL_Surface*>> prefetched_;
    // Read-ahead pictures once taken, for the next load of the same picture.
    std::map<std::string, SDL_Surface*> kept_;
};

// Writes width * height ARGB pixels, row by row, as a PNG with alpha. False on failure.
bool savePng(const std::string& path, int width, int height, const std::uint32_t* argbPixels);

} // namespace Platform
