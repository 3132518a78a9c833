#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Graphics/Image.h"
#include "Graphics/PixelText.h"
#include "Physics/Vector3.h"

namespace Platform {
class Renderer;
class Window;
class Font;
} // namespace Platform
namespace _SPRITE {
class Sprite;
}
namespace _ITEM {
class Item;
}
class Graphics;

namespace _GRAPHICS {
class Tile;
class Transformable;
class ZList;
} // namespace _GRAPHICS

// The drawing layer: the only game code that talks to the drawing device. It turns tiles,
// sprites and items into textured quads on the 640 x 480 frame, and writes text.
class Renderer {
public:
    // Result codes of the start-up steps.
    static constexpr std::int32_t kOk = 0;
    static constexpr std::int32_t kOutOfMemory = static_cast<std::int32_t>(0x8007000Eu);
    static constexpr std::int32_t kFileNotFound = static_cast<std::int32_t>(0x80070002u);
    static constexpr std::int32_t kFail = static_cast<std::int32_t>(0x80004005u);
    static constexpr int kFontHeight = 22;

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Empties the six texture variables, then the start-up steps in order (device, font, sprite
    // batch, the four start-up pictures), each only while status is not negative. deviceReady
    // runs as soon as the device exists, before the pictures are read (the splash goes up then).
    void init(Platform::Window& window, _GRAPHICS::TextureVariable& hud,
              _GRAPHICS::TextureVariable& level, _GRAPHICS::TextureVariable& sprites,
              _GRAPHICS::TextureVariable& menu, _GRAPHICS::TextureVariable& gameOver,
              _GRAPHICS::TextureVariable& spare,
              const std::function<void()>& deviceReady = nullptr);
    void release();
    // The object whose blank image is never drawn and whose scroll the lists are drawn with.
    void attach(const Graphics* graphics) { graphics_ = graphics; }

    // Releases what the variable holds, then loads the picture at width x height (height 0:
    // square). A missing or unreadable picture leaves the variable empty and is named once on
    // standard error. Returns 0, or a negative code on failure.
    std::int32_t loadTexture(_GRAPHICS::TextureVariable& slot, const std::string& fileName,
                             int width, int height);

    void beginFrame();
    void beginSprites();
    void endSprites();
    void endFrame();

    // Scroll values are the integer world coordinates of the screen's top-left corner.
    void drawTile(const _GRAPHICS::Tile& tile, int scrollX, int scrollY);
    // Any sprite: those of the game's list, the player and the player's weapon alike (a
    // weapon answers its own draw centre).
    void drawSprite(const _SPRITE::Sprite& sprite, int scrollX, int scrollY);
    // The sprite's picture of the moment as it would be drawn at another position, looking
    // left or right, at that opacity (0 to 255): the ghost of a best run.
    void drawSpriteAt(const _SPRITE::Sprite& sprite, const Vector3& position, bool facesLeft,
                      unsigned alpha, int scrollX, int scrollY);
    void drawItem(const _ITEM::Item& item, int scrollX, int scrollY);
    // The layer's drawing window with the layer's own scroll and the camera's top.
    void drawZList(const _GRAPHICS::ZList& layer);
    // Every sprite of the list but `except` (the player, which has its own step).
    void drawSpriteList(const std::list<_SPRITE::Sprite*>& sprites,
                        const _SPRITE::Sprite* except = nullptr);
    void drawItemList(const std::vector<_ITEM::Item*>& items);
    // Text from the rectangle's top-left corner, not clipped to it; colour is ARGB. In the game's
    // pixel face at twice its size (the font file when the face is missing).
    void drawText(const Rectangle& rect, const char* text, std::uint32_t colour);
    // Text in the pixel face at `scale` times its size with a dark shadow under it (the font file
    // when the face is missing), its top-left corner at (x, y); and the width it takes.
    void drawLabel(int x, int y, const std::string& text, std::uint32_t colour, int scale);
    int labelWidth(const std::string& text, int scale);
    // The pixel face from another folder than the game's (tests); false when it cannot be read.
    bool loadPixelFont(const std::string& picture, const std::string& metrics);
    int labelHeight(int scale);

    // Negative after a failed start-up step; drawing then does nothing.
    std::int32_t status() const { return status_; }
    Platform::Renderer* device() { return device_.get(); }
    // Quads handed to the device since the last beginFrame (tests, benchmarks).
    int quadsThisFrame() const { return quads_; }

private:
    // The common placement of tiles, sprites and items.
    void place(const _GRAPHICS::Transformable& object, const _GRAPHICS::Image* image, bool visible,
               const Vector3& position, int scrollX, int scrollY,
               std::uint32_t tint = 0xFFFFFFFF);
    const _GRAPHICS::Image* blankImage() const;
    int cameraLeft() const;
    int cameraTop() const;

    std::unique_ptr<Platform::Renderer> device_;
    std::unique_ptr<Platform::Font> font_;
    _GRAPHICS::PixelText pixelText_;
    bool batchOpen_ = false;
    std::int32_t status_ = kOk;
    const Graphics* graphics_ = nullptr;
    std::set<std::string> reportedMissing_;
    int quads_ = 0;
};
