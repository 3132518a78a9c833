#pragma once

#include <deque>
#include <istream>
#include <list>
#include <string>
#include <vector>

#include "Graphics/Image.h"
#include "Graphics/Renderer.h"
#include "Graphics/Tile.h"

namespace Platform {
class Window;
}
namespace _SPRITE {
class Sprite;
}

// Everything that is drawn: the textures, the level and HUD image lists, the four tile layers
// and the camera. For now the level section fills the images and layers and the screens are
// drawn black; layer windows, the camera, the screens and the HUD come with the drawing work.
class Graphics {
public:
    static constexpr int kLevelCount = 3;

    Graphics(Platform::Window& window, std::list<_SPRITE::Sprite*>& spriteList);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // The level file's header and four tile layers, with the level's tile sheet and tile sets.
    void readLevelSection(std::istream& in, int level);

    void showSplash();
    void showCredits();
    void update();
    void drawMenu();
    void drawGame();
    void drawGameOver();

    // The camera. Following the player, the layer windows and the scroll limits come with the
    // drawing work; until then the camera stays where the level load put it.
    int cameraLeft() const { return 0; }
    int cameraTop() const { return scrollY; }
    int cameraRight() const { return cameraLeft() + 640; }
    int cameraBottom() const { return cameraTop() + 480; }
    // Bit 0: left of the camera; 1: right of it; 2: above; 3: below. Zero: within the screen.
    int outcode(int left, int top, int right, int bottom) const {
        return (left < cameraLeft() ? 1 : 0) | (cameraRight() < right ? 2 : 0) |
               (top < cameraTop() ? 4 : 0) | (cameraBottom() < bottom ? 8 : 0);
    }
    void lockCamera(int y) {
        scrollY = y;
        cameraLocked = true;
    }
    void unlockCamera() { cameraLocked = false; }
    bool isCameraLocked() const { return cameraLocked; }

    // A HUD sheet without image i (a missing or short tiles file) answers a blank image.
    _GRAPHICS::Image& getHudImage(int i);
    const _GRAPHICS::Image* blankImage() const;
    const _GRAPHICS::Image* addLevelImage(int left, int top, int right, int bottom);
    void setHudFrameImage(const _GRAPHICS::Image& image);

    Renderer& renderer() { return renderer_; }

    _GRAPHICS::TextureVariable hudTexture, levelTexture, spritesTexture, menuTexture,
        gameOverTexture, spareTexture;
    // Tiles and items point into this list while images are appended: a deque keeps addresses.
    std::deque<_GRAPHICS::Image> levelImages;
    std::vector<_GRAPHICS::Image> hudImages;
    int deadLeft = 213, deadTop = 120, deadRight = 426, deadBottom = 360;
    int scrollY = 0;
    bool cameraLocked = false;
    bool showBossBar = false;
    std::vector<_GRAPHICS::Tile> foreground, mainLayer, middleLayer, background;
    _GRAPHICS::Tile hudFrame{0, 0, nullptr};

private:
    void drawBlankFrame();
    _GRAPHICS::Image missingHudImage_;
    void waitOnOwnHandle(double milliseconds);

    Renderer renderer_;
    std::list<_SPRITE::Sprite*>& spriteList_;
};
