/*
 * Sets up the renderer, loads a level's pictures and tile layers, and moves the camera over them.
 * Loading fills the image lists first, because the tiles of the layers point into them. In play,
 * update turns the player's rectangle into a wanted move, clampScroll cuts that to the level, and
 * scrollLayers and shiftDeadZone then apply the same move. Those two belong together: the dead
 * zone is held in level coordinates and would drift across the screen if only the layers moved.
 */
#include "Graphics/Graphics.h"

#include <algorithm>

#include "Game/Game.h"
#include "Content/LevelFileReader.h"
#include "Content/TilesFileReader.h"
#include "Platform/Renderer.h"
#include "Platform/Texture.h"
#include "Platform/Window.h"
#include "Player/Player.h"
#include "Sprite/Sprite.h"

namespace {

struct LevelSheet {
    const char* picture;
    // Used for both width and height, so a sheet is square.
    int size;
};

constexpr LevelSheet kLevelSheets[Graphics::kLevelCount] = {
    {"./Graphics/level1.png", 1200},
    {"./Graphics/level2.png", 600},
    {"./Graphics/level3.png", 600},
};
constexpr const char* kHudTiles = "./Graphics/HUD.tiles";
constexpr int kNarrowMargin = 320; // foreground and main layer
constexpr int kWideMargin = 640;   // middle layer and background
constexpr float kBackgroundParallax = 0.375f;
constexpr float kForegroundParallax = 1.375f;
// Larger than any tile top a level can hold: where the search for the highest tile starts.
constexpr int kNoTop = 230400;
constexpr int kNoBottom = -1;

} // namespace

Graphics::Graphics(Platform::Window& window, std::list<_SPRITE::Sprite*>& spriteList)
    : window_(window), spriteList_(spriteList) {
    renderer_.attach(this);
    renderer_.init(window, hudTexture, levelTexture, spritesTexture, menuTexture, gameOverTexture,
                   spareTexture, [this] { putUpSplash(); });
    if (!window.shown()) {
        window.show();
    }
    // The level sheets are the largest pictures: read while the splash is up (and the sounds
    // are read), so that a level loads in a few milliseconds.
    if (Platform::Renderer* device = renderer_.device()) {
        for (const LevelSheet& sheet : kLevelSheets) {
            device->prefetchTexture(sheet.picture, sheet.size, sheet.size);
        }
    }
}

Graphics::~Graphics() {
    // The slots are emptied while the renderer is still up. Left to the member destructors they
    // would go after release, and after renderer_ itself, which is declared later and so destroyed
    // earlier.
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
    // A level number outside 1 to kLevelCount falls back to the first level's sheet and tiles.
    const int index = (level >= 1 && level <= kLevelCount) ? level - 1 : 0;
    const LevelSheet& sheet = kLevelSheets[index];
    renderer_.loadTexture(levelTexture, sheet.picture, sheet.size, sheet.size);

    // From here until the layers are rebuilt below, the tiles of the previous level point at
    // images that are gone, so nothing may draw in between.
    levelImages.clear();
    // Index 0 is the blank image that blankImage() hands out; the first record of the tile file
    // lands at index 1.
    levelImages.emplace_back();
    for (const TileRect& r : readTilesFile(tileFileNames[index])) {
        levelImages.emplace_back(r.left, r.top, r.right, r.bottom, &levelTexture);
    }
    // In place: the HUD frame, the cursor and the bars keep pointing at the same elements.
    const std::vector<TileRect> hud = readTilesFile(std::string(kHudTiles));
    // Runs to the longer of the two lists: elements the sheet no longer lists turn blank instead
    // of being removed, which would leave references from getHudImage dangling.
    for (std::size_t i = 0; i < std::max(hud.size(), hudImages.size()); ++i) {
        const _GRAPHICS::Image image = i < hud.size()
                                           ? _GRAPHICS::Image(hud[i].left, hud[i].top, hud[i].right,
                                                              hud[i].bottom, &hudTexture)
                                           : _GRAPHICS::Image();
        if (i < hudImages.size()) {
            hudImages[i] = image;
        } else {
            hudImages.push_back(image);
        }
    }

    readLevelHeader(in);
    // This is also the order in which the layers are read from the stream, so it has to match the
    // level file.
    const std::pair<_GRAPHICS::ZList*, int> layers[] = {{&foreground, kNarrowMargin},
                                                        {&mainLayer, kNarrowMargin},
                                                        {&middleLayer, kWideMargin},
                                                        {&background, kWideMargin}};
    for (const auto& [layer, margin] : layers) {
        layer->clear();
        for (const TilePlacement& p : readTileLayer(in, levelImages.size())) {
            layer->tiles.emplace_back(p.dx, p.dy, &levelImages[static_cast<std::size_t>(p.tn)]);
        }
        layer->reset(margin);
    }
}

_GRAPHICS::Image& Graphics::getHudImage(int i) {
    if (i < 0) {
        // Blanked at each such call, so that a caller's changes to the rectangle do not reach the
        // next one.
        noHudImage_ = _GRAPHICS::Image();
        return noHudImage_;
    }
    const auto index = static_cast<std::size_t>(i);
    while (hudImages.size() <= index) {
        hudImages.emplace_back(); // blank until a HUD sheet lists it
    }
    return hudImages[index];
}

const _GRAPHICS::Image* Graphics::blankImage() const {
    return levelImages.empty() ? nullptr : &levelImages.front();
}

const _GRAPHICS::Image* Graphics::addLevelImage(int left, int top, int right, int bottom) {
    // The pointer returned holds until the next readLevelSection clears the list.
    levelImages.emplace_back(left, top, right, bottom, &levelTexture);
    return &levelImages.back();
}

void Graphics::setHudFrameImage(const _GRAPHICS::Image& image) {
    hudFrame = _GRAPHICS::Tile(hudFrame.getX(), hudFrame.getY(), &image);
}

void Graphics::update() {
    followPlayer();
    for (_SPRITE::Sprite* sprite : spriteList_) {
        sprite->advance();
    }
}

void Graphics::followPlayer() {
    if (gGame != nullptr && gGame->mPlayer != nullptr) {
        followRect(gGame->mPlayer->getRect());
    }
}

void Graphics::followRect(const Rectangle& rect) {
    int dx = 0;
    // With deadRight at 426 and a right edge at 430, dx is 4: the camera moves just enough to
    // bring the rectangle back inside. When it sticks out on both sides, the left one decides.
    if (rect.left < deadLeft) {
        dx = rect.left - deadLeft;
    } else if (deadRight < rect.right) {
        dx = rect.right - deadRight;
    }
    int dy = 0;
    if (rect.top < deadTop) {
        dy = rect.top - deadTop;
    } else if (deadBottom < rect.bottom) {
        dy = rect.bottom - deadBottom;
    }
    if (clampScroll(dx, dy)) {
        scrollLayers(dx, dy);
        shiftDeadZone(dx, dy);
    }
}

bool Graphics::clampScroll(int& dx, int& dy) {
    if (cameraLocked) {
        // dx and dy are left uncut here, so callers have to go by the answer and not by the
        // values.
        return false;
    }
    if (dx != 0 && !mainLayer.empty()) {
        const int requested = dx;
        // A trial move: the layer is scrolled to see which tiles would come into view, then
        // scrolled back. If the level's first or last tile is reached, the whole step is dropped,
        // not shortened.
        mainLayer.scroll(requested);
        if (dx < 0 && mainLayer[mainLayer.viewFirst] == mainLayer.tiles.front()) {
            dx = 0;
        } else if (dx > 0 && mainLayer[mainLayer.viewLast] == mainLayer.tiles.back()) {
            dx = 0;
        }
        mainLayer.scroll(-requested);
    }
    if (dy != 0) {
        const int requested = dy;
        // Also a trial, so that cameraTop() and cameraBottom() below already include the requested
        // move; it is undone before returning.
        scrollY += requested;
        int top = kNoTop;
        int bottom = kNoBottom;
        bool bounded = false; // an empty layer has no tiles to bound the view
        for (const _GRAPHICS::ZList* layer : {&mainLayer, &middleLayer}) {
            if (layer->empty()) {
                continue;
            }
            bounded = true;
            // Finds the highest tile top and the lowest tile bottom among the tiles now in view;
            // the height added is that of the tile with the lowest top edge.
            const _GRAPHICS::Tile* lowest = &(*layer)[layer->viewFirst];
            int highestY = lowest->getIntY();
            for (std::size_t i = layer->viewFirst; i < layer->viewLast; ++i) {
                const _GRAPHICS::Tile& tile = (*layer)[i];
                highestY = std::min(highestY, tile.getIntY());
                if (tile.getIntY() > lowest->getIntY()) {
                    lowest = &tile;
                }
            }
            const int lowestBottom =
                lowest->getIntY() +
                (lowest->getImage() != nullptr ? lowest->getImage()->height : 0);
            top = std::min(top, highestY);
            bottom = std::max(bottom, lowestBottom);
        }
        if (bounded) {
            // With scrollY 10, dy -20 and top 0 the trial camera stands at -10, so dy becomes -20
            // + 0 + 10 = -10 and the view stops at 0.
            if (top >= cameraTop()) {
                dy = dy + top - cameraTop();
            }
            if (cameraBottom() >= bottom) {
                // With scrollY 100, dy 30 and bottom 600 the trial bottom is 610, so dy becomes
                // 600 + 30 - 610 = 20. It starts from requested, so when both ends are in view
                // this result replaces the one above and the view rests on the bottom.
                dy = bottom + requested - cameraBottom();
            }
        }
        scrollY -= requested;
    }
    return dx != 0 || dy != 0;
}

void Graphics::scrollLayers(int dx, int dy) {
    // The casts drop the fraction: a dx of 8 moves the background 3 and the foreground 11, while a
    // dx of 2 moves them 0 and 2.
    background.scroll(static_cast<int>(static_cast<float>(dx) * kBackgroundParallax));
    middleLayer.scroll(dx);
    mainLayer.scroll(dx);
    foreground.scroll(static_cast<int>(static_cast<float>(dx) * kForegroundParallax));
    scrollY += dy;
}

// In steps of a cell, so that a move that would pass the level's end stops at it.
void Graphics::scrollCameraBy(int dx) {
    constexpr int kStep = 32;
    while (dx != 0) {
        // A dx of 70 goes as 32, 32 and 6. Since clampScroll drops a step that reaches the end,
        // one large move would be refused outright where small ones still get close.
        int step = dx > 0 ? std::min(dx, kStep) : std::max(dx, -kStep);
        int dy = 0;
        if (!clampScroll(step, dy) || step == 0) {
            return;
        }
        scrollLayers(step, 0);
        shiftDeadZone(step, 0);
        dx -= step;
    }
}

void Graphics::shiftDeadZone(int dx, int dy) {
    deadLeft += dx;
    deadRight += dx;
    deadTop += dy;
    deadBottom += dy;
}
