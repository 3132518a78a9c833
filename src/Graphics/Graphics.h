#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <istream>
#include <list>
#include <string>

#include "Graphics/Image.h"
#include "Graphics/Renderer.h"
#include "Graphics/Tile.h"
#include "Graphics/ZList.h"
#include "Physics/Vector3.h"

class Ghost;
namespace Platform {
class Window;
}
namespace _SPRITE {
class Sprite;
}
namespace _PLAYER {
class Player;
}

// Everything that is drawn: the textures, the level and HUD image lists, the four tile layers,
// the camera that follows the player, and the screens (Screens.cpp).
class Graphics {
public:
    static constexpr int kLevelCount = 3;
    static constexpr int kScreenWidth = 640;
    static constexpr int kScreenHeight = 480;
    static constexpr double kSplashMs = 3000.0;
    static constexpr double kCreditsMs = 10000.0;
    static constexpr int kWaitSliceMs = 50;
    static constexpr std::uint32_t kYellow = 0xFFFFFF00;

    Graphics(Platform::Window& window, std::list<_SPRITE::Sprite*>& spriteList);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // The level file's header and four tile layers, with the level's tile sheet and tile sets.
    void readLevelSection(std::istream& in, int level);

    // The blocking screens. The window keeps answering during them: a close (or, during the
    // splash, Escape) ends the wait early. showSplash answers false when the player asked to quit.
    bool showSplash();
    void showCredits();
    // Called once per slice of the blocking waits, before the window is drained (the headless
    // driver injects its input and takes screenshots there).
    void setWaitHook(std::function<void()> hook) { waitHook_ = std::move(hook); }

    // Once per playing frame: the camera follows the player, then every sprite's animation.
    void update();
    void drawMenu();
    void drawGame();
    void drawGameOver();
    void drawScoreList();
    // What the menu or game-over picture is drawn from (the cursor, the score lines, the pictures
    // shown in between): while it stays the same, so does the picture.
    std::string staticScreenContent() const;

    // The camera: the main layer's scroll across, scrollY down.
    int cameraLeft() const { return mainLayer.getScroll(); }
    int cameraTop() const { return scrollY; }
    int cameraRight() const { return cameraLeft() + kScreenWidth; }
    int cameraBottom() const { return cameraTop() + kScreenHeight; }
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
    // A best run's figure drawn with the player (none: not drawn).
    void setGhost(const Ghost* ghost) { ghost_ = ghost; }

    // The camera's steps, public for the tests that drive them one by one.
    void followPlayer();
    void followRect(const Rectangle& rect);
    // Cuts dx and dy so that the view stays within the level; answers whether any is left.
    bool clampScroll(int& dx, int& dy);
    void scrollLayers(int dx, int dy);
    void shiftDeadZone(int dx, int dy);
    // Moves the free camera across by dx, as far as the level reaches.
    void scrollCameraBy(int dx);

    // HUD image i by reference: callers change its rectangle to draw bars. The element lives as
    // long as the Graphics object, across level loads (which refresh it in place); one the HUD
    // sheet does not list is blank until a load provides it.
    _GRAPHICS::Image& getHudImage(int i);
    const _GRAPHICS::Image* blankImage() const;
    const _GRAPHICS::Image* addLevelImage(int left, int top, int right, int bottom);
    void setHudFrameImage(const _GRAPHICS::Image& image);

    Renderer& renderer() { return renderer_; }
    const std::list<_SPRITE::Sprite*>& spriteList() const { return spriteList_; }

    _GRAPHICS::TextureVariable hudTexture, levelTexture, spritesTexture, menuTexture,
        gameOverTexture, spareTexture;
    // Tiles and items point into both lists while images are appended, and the HUD frame and
    // the cursor keep HUD images across level loads: deques never move their elements.
    std::deque<_GRAPHICS::Image> levelImages;
    std::deque<_GRAPHICS::Image> hudImages;
    std::string tileFileNames[kLevelCount] = {"./Graphics/level1.tiles", "./Graphics/level2.tiles",
                                              "./Graphics/level3.tiles"};
    bool cameraLocked = false;
    int deadLeft = 213, deadTop = 120, deadRight = 426, deadBottom = 360;
    Rectangle screenRect{0, 0, 639, 479};
    Rectangle ammoRect{608, 32, 640, 64};
    int scrollY = 0;
    _GRAPHICS::ZList foreground, mainLayer, middleLayer, background;
    _GRAPHICS::Tile hudFrame{0, 0, nullptr};
    bool showBossBar = false;
    const Ghost* ghost_ = nullptr;

private:
    // Loads the picture into the slot and draws it as the frame; presented by the caller.
    void drawPicture(_GRAPHICS::TextureVariable& slot, const char* file);
    // The splash, up as soon as the window is shown: the window's first picture.
    void putUpSplash();
    // Shows the picture full-screen and waits; false when the wait ended on a quit. A picture
    // already on screen since shownAt (a clock count) waits only for the rest of the time.
    bool showPicture(_GRAPHICS::TextureVariable& slot, const char* file, double milliseconds,
                     bool escapeQuits, const std::int64_t* shownAt = nullptr);
    void drawFullScreen(const _GRAPHICS::TextureVariable& texture);
    void drawCursor();
    std::string nameBeingTyped(const std::string& entry, int typed) const;
    void drawHudText(const _PLAYER::Player* player);
    void drawMenuChoice();
    // The level timer's texts (TimerText.cpp), when it is on.
    void drawTimerText();
    void drawRunTime();
    void drawVolumeText();

    Platform::Window& window_;
    Renderer renderer_;
    std::list<_SPRITE::Sprite*>& spriteList_;
    _GRAPHICS::Image noHudImage_;
    std::function<void()> waitHook_;
    bool splashUp_ = false;
    // Counts the pictures shown over the frame by the blocking screens (the credits).
    unsigned picturesShown_ = 0;
    std::int64_t splashShownAt_ = 0;
};
