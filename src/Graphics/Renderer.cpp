/*
 * Starts up the drawing device, fonts and pictures, then turns game objects into textured quads
 * and strings into labels. A frame runs from beginFrame through beginSprites, the object draws and
 * endSprites to endFrame, and an object drawn outside an open batch is dropped without a message.
 * Tiles, sprites and items all end in one placement routine, which skips what cannot be shown and
 * hands the rest to the device. Labels need only the device and one of the two fonts, not a batch.
 * The attached Graphics object supplies the camera and the blank image.
 */
#include "Graphics/Renderer.h"

#include <algorithm>
#include <cstdio>

#include "Graphics/Graphics.h"
#include "Graphics/Matrix.h"
#include "Graphics/Tile.h"
#include "Graphics/ZList.h"
#include "Item/Item.h"
#include "Platform/Font.h"
#include "Platform/Renderer.h"
#include "Platform/Texture.h"
#include "Sprite/Sprite.h"

namespace {
// The game folder carries the font; the system's copy serves a folder without one.
constexpr const char* kFontFile = "LiberationSans-Regular.ttf";
constexpr std::uint32_t kUntinted = 0xFFFFFFFF;
constexpr const char* kPixelFontPicture = "./Graphics/font.png";
constexpr const char* kPixelFontMetrics = "./Graphics/font.txt";
constexpr int kTableTextScale = 2;
// Black at alpha 192 of 255, so a little of the picture shows through the shadow.
constexpr std::uint32_t kShadow = 0xC0000000;
} // namespace

// Constructor and destructor are defined here because the header only forward-declares the device
// and font types, and unique_ptr needs them complete to delete them.
Renderer::Renderer() = default;
Renderer::~Renderer() {
    release();
}

void Renderer::init(Platform::Window& window, _GRAPHICS::TextureVariable& hud,
                    _GRAPHICS::TextureVariable& level, _GRAPHICS::TextureVariable& sprites,
                    _GRAPHICS::TextureVariable& menu, _GRAPHICS::TextureVariable& gameOver,
                    _GRAPHICS::TextureVariable& spare,
                    const std::function<void()>& deviceReady) {
    // Old textures go before the device is replaced, and a start-up that fails early leaves no
    // stale picture behind.
    for (_GRAPHICS::TextureVariable* slot : {&hud, &level, &sprites, &menu, &gameOver, &spare}) {
        slot->reset();
    }
    device_ = Platform::Renderer::create(window);
    status_ = device_ ? kOk : kOutOfMemory;
    if (status_ < 0) {
        return;
    }
    // Neither font is loaded yet: the callback can load and draw pictures, but on a first start a
    // label drawn from it leaves no mark.
    if (deviceReady) {
        deviceReady();
    }
    font_ = device_->openFont(kFontFile, kFontHeight);
    if (!font_) {
        font_ = device_->openFont(SKARNVEIL_FONT_FILE, kFontHeight);
        if (font_) {
            std::fprintf(stderr,
                         "Skarnveil: cannot open the font %s of the game folder; using %s\n",
                         kFontFile, SKARNVEIL_FONT_FILE);
        }
    }
    // The font file is required even though labels prefer the pixel face. Without it start-up ends
    // here, before the pixel face and the four pictures are read.
    if (!font_) {
        std::fprintf(stderr, "Skarnveil: cannot open the font %s\n", kFontFile);
        status_ = kFileNotFound;
        return;
    }
    // The device batches by itself: there is no batch object to make.
    status_ = kOk;
    // The result is ignored on purpose of the fallback: without the pixel face drawLabel uses
    // font_. A picture that fails below does not change status_ either.
    pixelText_.load(*device_, kPixelFontPicture, kPixelFontMetrics);
    loadTexture(hud, "./Graphics/HUD.png", 715, 715);
    loadTexture(menu, "./Graphics/menu2.png", 640, 480);
    loadTexture(gameOver, "./Graphics/gameOver.png", 640, 480);
    loadTexture(sprites, "./Graphics/sprites.png", 1600, 1600);
}

void Renderer::release() {
    // The font goes before the device that opened it.
    font_.reset();
    device_.reset();
}

std::int32_t Renderer::loadTexture(_GRAPHICS::TextureVariable& slot, const std::string& fileName,
                                   int width, int height) {
    // Emptied before anything can fail, so images pointing at this variable never go on showing
    // the previous picture after a failed load.
    slot.reset();
    if (!device_) {
        return kOutOfMemory;
    }
    slot = device_->loadTexture(fileName, width, height == 0 ? width : height);
    if (slot) {
        return kOk;
    }
    // Its images stay blank and the game goes on; one line per file is enough to find it.
    if (reportedMissing_.insert(fileName).second) {
        std::fprintf(stderr, "Skarnveil: cannot load the picture %s\n", fileName.c_str());
    }
    return kFileNotFound;
}

void Renderer::beginFrame() {
    quads_ = 0;
    if (device_) {
        device_->beginFrame();
    }
}

void Renderer::beginSprites() {
    if (device_) {
        device_->beginBatch();
        // place() tests this flag, so object draws count only between beginSprites and endSprites.
        batchOpen_ = true;
    }
}

void Renderer::endSprites() {
    if (device_) {
        device_->endBatch();
        batchOpen_ = false;
    }
}

void Renderer::endFrame() {
    if (device_) {
        device_->endFrame();
    }
}

const _GRAPHICS::Image* Renderer::blankImage() const {
    return graphics_ != nullptr ? graphics_->blankImage() : nullptr;
}

int Renderer::cameraLeft() const {
    return graphics_ != nullptr ? graphics_->cameraLeft() : 0;
}

int Renderer::cameraTop() const {
    return graphics_ != nullptr ? graphics_->cameraTop() : 0;
}

void Renderer::place(const _GRAPHICS::Transformable& object, const _GRAPHICS::Image* image,
                     bool visible, const Vector3& position, int scrollX, int scrollY,
                     std::uint32_t tint) {
    // The blank image is recognised by its address, not by its contents; a copy of it is caught by
    // the texture test that follows.
    if (!device_ || !batchOpen_ || image == nullptr || image == blankImage() || !visible) {
        return;
    }
    if (image->textureSlot == nullptr || !*image->textureSlot) {
        return; // the picture of its texture variable is missing
    }
    Platform::Rect source{image->left, image->top, image->right, image->bottom};
    const int width = image->right - image->left;
    const Vector3* drawCenter = object.getDrawCenter();
    const Vector3 pivot = drawCenter != nullptr ? *drawCenter : Vector3();
    // World position minus scroll gives screen position. The pivot is added here and also passed
    // to drawQuad, so the two must change together.
    Vector3 screen(position.x - static_cast<float>(scrollX) + pivot.x,
                   position.y - static_cast<float>(scrollY) + pivot.y, 0.0f);

    // An object across the left screen edge starts its source at the screen's edge. That only
    // keeps every pixel in place while source columns run left to right on screen, so mirrored
    // or turned objects are drawn whole instead.
    const _GRAPHICS::Matrix& local = object.local;
    // A negative m[0][0] is a left-right flip, and a non-zero m[0][1] or m[1][0] is a turn.
    const bool upright = local.m[0][0] > 0.0f && local.m[0][1] == 0.0f && local.m[1][0] == 0.0f;
    const float left = position.x;
    const float scroll = static_cast<float>(scrollX);
    // With a zero pivot, x 100, width 32 and scroll 110, screen.x is -10: the source starts 10
    // columns further right and the remaining 22 are drawn from screen column 0.
    if (upright && left < scroll && scroll < left + static_cast<float>(width)) {
        source.left -= static_cast<int>(screen.x);
        screen.x = 0.0f;
    }

    _GRAPHICS::Matrix world;
    object.getWorldMatrix(world, screen);
    if (object.isMirrored()) {
        // Takes back the pivot shift the world matrix adds for mirrored objects.
        const Vector3* objectPivot = object.getPivot();
        // The matrix is row-major with translation in the fourth row, so m[3][0] is the x shift.
        world.m[3][0] -= objectPivot != nullptr ? objectPivot->x : 0.0f;
    }
    device_->drawQuad(**image->textureSlot, source, pivot.x, pivot.y, &world.m[0][0], tint);
    // Counts only quads that reached the device; objects skipped above are left out.
    ++quads_;
}

void Renderer::drawTile(const _GRAPHICS::Tile& tile, int scrollX, int scrollY) {
    place(tile, tile.getImage(), tile.isVisible(), tile.position, scrollX, scrollY);
}

void Renderer::drawSprite(const _SPRITE::Sprite& sprite, int scrollX, int scrollY) {
    const _GRAPHICS::AnimatedObject& animated = sprite;
    place(animated, &sprite.currentImage(), sprite.visible, sprite.position, scrollX, scrollY);
}

namespace {
// A sprite's transform, turned the other way when asked: the ghost looks where its run went.
class TurnedCopy final : public _GRAPHICS::Transformable {
public:
    // Copying only the Transformable part loses the sprite's own pivot overrides, so their values
    // are taken here. The sprite itself stays as it was. Mirrored means facing left, so the copy
    // is flipped only when its state differs from the wish.
    TurnedCopy(const _GRAPHICS::Transformable& from, bool facesLeft)
        : Transformable(from), pivot_(from.getPivot() != nullptr ? *from.getPivot() : Vector3()),
          centre_(from.getDrawCenter() != nullptr ? *from.getDrawCenter() : pivot_) {
        if (isMirrored() != facesLeft) {
            mirror();
        }
    }
    const Vector3* getPivot() const override { return &pivot_; }
    const Vector3* getDrawCenter() const override { return &centre_; }

private:
    // Order matters: members are initialised as declared, and centre_ may be copied from pivot_.
    Vector3 pivot_, centre_;
};
} // namespace

void Renderer::drawSpriteAt(const _SPRITE::Sprite& sprite, const Vector3& position,
                            bool facesLeft, unsigned alpha, int scrollX, int scrollY) {
    const _GRAPHICS::AnimatedObject& animated = sprite;
    const TurnedCopy turned(animated, facesLeft);
    // Passes true for visibility, so the sprite's own flag is ignored. Alpha goes into the top
    // byte over white: 128 gives 0x80FFFFFF. Unclamped, 300 would wrap to 44.
    place(turned, &sprite.currentImage(), true, position, scrollX, scrollY,
          (std::min(alpha, 255u) << 24) | 0x00FFFFFFu);
}

void Renderer::drawItem(const _ITEM::Item& item, int scrollX, int scrollY) {
    const _GRAPHICS::Tile& tile = item.tile();
    place(tile, tile.getImage(), tile.isVisible(), tile.position, scrollX, scrollY);
}

void Renderer::drawZList(const _GRAPHICS::ZList& layer) {
    if (layer.empty()) {
        return;
    }
    const int scrollY = cameraTop();
    // last is inclusive, so 2 to 5 draws four tiles; the size test stops a window that reaches
    // past the end.
    for (std::size_t i = layer.first; i <= layer.last && i < layer.size(); ++i) {
        drawTile(layer[i], layer.getScroll(), scrollY);
    }
}

void Renderer::drawSpriteList(const std::list<_SPRITE::Sprite*>& sprites,
                              const _SPRITE::Sprite* except) {
    const int scrollX = cameraLeft(), scrollY = cameraTop();
    // Entries are dereferenced unchecked, so the list must hold no null pointers.
    for (const _SPRITE::Sprite* sprite : sprites) {
        if (sprite != except) {
            drawSprite(*sprite, scrollX, scrollY);
        }
    }
}

void Renderer::drawItemList(const std::vector<_ITEM::Item*>& items) {
    const int scrollX = cameraLeft(), scrollY = cameraTop();
    for (const _ITEM::Item* item : items) {
        drawItem(*item, scrollX, scrollY);
    }
}

void Renderer::drawText(const Rectangle& rect, const char* text, std::uint32_t colour) {
    if (text != nullptr) {
        drawLabel(rect.left, rect.top, text, colour, kTableTextScale);
    }
}

void Renderer::drawLabel(int x, int y, const std::string& text, std::uint32_t colour, int scale) {
    if (!device_) {
        return;
    }
    if (pixelText_.ok()) {
        // The shadow goes first so the text covers it, offset by one pixel of the face: 2 screen
        // pixels at scale 2.
        pixelText_.draw(*device_, x + scale, y + scale, text, kShadow, scale);
        pixelText_.draw(*device_, x, y, text, colour, scale);
    } else if (font_) {
        // The fallback has one fixed size, so scale is ignored, and it draws no shadow.
        device_->drawText(*font_, x, y, text, colour);
    }
}

// Chooses the font in the same order as drawLabel, so centred and right-aligned text fits what is
// drawn. The shadow's extra pixels are not counted.
int Renderer::labelWidth(const std::string& text, int scale) {
    if (pixelText_.ok()) {
        return pixelText_.width(text, scale);
    }
    return device_ && font_ ? device_->textWidth(*font_, text) : 0;
}

bool Renderer::loadPixelFont(const std::string& picture, const std::string& metrics) {
    return device_ && pixelText_.load(*device_, picture, metrics);
}

int Renderer::labelHeight(int scale) {
    if (pixelText_.ok()) {
        return pixelText_.height(scale);
    }
    // Without the pixel face the height no longer depends on scale; with no font at all it is 0.
    return font_ ? font_->height() : 0;
}
