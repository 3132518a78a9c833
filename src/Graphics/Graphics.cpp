#include "Graphics/Graphics.h"

#include "Game/Game.h"
#include "Game/LevelFileReader.h"
#include "Game/TilesFileReader.h"
#include "Platform/Clock.h"
#include "Platform/Texture.h"
#include "Platform/Window.h"
#include "Time/TickTimer.h"

namespace {

struct LevelSheet {
    const char* picture;
    const char* tiles;
    int size;
};

constexpr LevelSheet kLevelSheets[Graphics::kLevelCount] = {
    {"./Graphics/level1.png", "./Graphics/level1.tiles", 1200},
    {"./Graphics/level2.png", "./Graphics/level2.tiles", 600},
    {"./Graphics/level3.png", "./Graphics/level3.tiles", 600},
};
constexpr const char* kHudTiles = "./Graphics/HUD.tiles";

template <typename List>
void appendImages(List& list, const std::vector<TileRect>& rects,
                  const _GRAPHICS::TextureVariable* texture) {
    for (const TileRect& r : rects) {
        list.emplace_back(r.left, r.top, r.right, r.bottom, texture);
    }
}

} // namespace

Graphics::Graphics(Platform::Window& window, std::list<_SPRITE::Sprite*>& spriteList)
    : spriteList_(spriteList) {
    renderer_.init(window);
    renderer_.loadTexture(hudTexture, "./Graphics/HUD.png", 715, 715);
    renderer_.loadTexture(menuTexture, "./Graphics/menu2.png", 640, 480);
    renderer_.loadTexture(gameOverTexture, "./Graphics/gameOver.png", 640, 480);
    renderer_.loadTexture(spritesTexture, "./Graphics/sprites.png", 1600, 1600);
    window.show();
}

Graphics::~Graphics() {
    hudTexture.reset();
    levelTexture.reset();
    spritesTexture.reset();
    menuTexture.reset();
    gameOverTexture.reset();
    spareTexture.reset();
    renderer_.release();
}

void Graphics::readLevelSection(std::istream& in, int level) {
    deadLeft = 213;
    deadTop = 48;
    deadRight = 426;
    deadBottom = 432;
    scrollY = 0;
    const LevelSheet& sheet = kLevelSheets[(level >= 1 && level <= kLevelCount) ? level - 1 : 0];
    renderer_.loadTexture(levelTexture, sheet.picture, sheet.size, sheet.size);

    levelImages.clear();
    hudImages.clear();
    levelImages.emplace_back();
    appendImages(levelImages, readTilesFile(std::string(sheet.tiles)), &levelTexture);
    appendImages(hudImages, readTilesFile(std::string(kHudTiles)), &hudTexture);

    readLevelHeader(in);
    for (std::vector<_GRAPHICS::Tile>* layer :
         {&foreground, &mainLayer, &middleLayer, &background}) {
        layer->clear();
        for (const TilePlacement& p : readTileLayer(in, levelImages.size())) {
            layer->emplace_back(p.dx, p.dy, &levelImages[static_cast<std::size_t>(p.tn)]);
        }
    }
}

_GRAPHICS::Image& Graphics::getHudImage(int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= hudImages.size()) {
        missingHudImage_ = _GRAPHICS::Image();
        return missingHudImage_;
    }
    return hudImages[static_cast<std::size_t>(i)];
}

const _GRAPHICS::Image* Graphics::blankImage() const {
    return levelImages.empty() ? nullptr : &levelImages.front();
}

const _GRAPHICS::Image* Graphics::addLevelImage(int left, int top, int right, int bottom) {
    levelImages.emplace_back(left, top, right, bottom, &levelTexture);
    return &levelImages.back();
}

void Graphics::setHudFrameImage(const _GRAPHICS::Image& image) {
    hudFrame = _GRAPHICS::Tile(hudFrame.getX(), hudFrame.getY(), &image);
}

void Graphics::drawBlankFrame() {
    renderer_.beginFrame();
    renderer_.beginSprites();
    renderer_.endSprites();
    renderer_.endFrame();
}

// The blocking screens wait on a handle of their own, updating the timer every 50 ms.
void Graphics::waitOnOwnHandle(double milliseconds) {
    TickTimer& timer = *gGame->mTickTimer;
    int handle = timer.newHandle();
    if (handle == TickTimer::NO_HANDLE) {
        return; // without a handle the wait could never end
    }
    timer.restart(static_cast<unsigned>(handle));
    while (timer.elapsed(static_cast<unsigned>(handle)) < milliseconds) {
        timer.clock().sleep(50);
        timer.update();
    }
    timer.releaseHandle(handle);
}

void Graphics::showSplash() {
    drawBlankFrame();
    waitOnOwnHandle(3000.0);
}

void Graphics::showCredits() {
    drawBlankFrame();
    waitOnOwnHandle(10000.0);
}

void Graphics::update() {}

void Graphics::drawMenu() {
    drawBlankFrame();
}

void Graphics::drawGame() {
    drawBlankFrame();
}

void Graphics::drawGameOver() {
    drawBlankFrame();
}
