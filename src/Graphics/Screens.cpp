// What every screen shows, and in which order a frame of play is drawn.
#include <cstdio>

#include "Game/Game.h"
#include "Game/Input.h"
#include "Game/ItemManager.h"
#include "Game/Scoreboard.h"
#include "Graphics/Graphics.h"
#include "Platform/Clock.h"
#include "Platform/KeyCodes.h"
#include "Platform/Renderer.h"
#include "Platform/Window.h"
#include "Player/Player.h"
#include "Player/Weapon.h"
#include "Time/TickTimer.h"

namespace {

constexpr int kScoreLines = 10;
constexpr int kScoreLeft = 20, kScoreRight = 100, kScoreTop = 50, kScoreLineHeight = 25,
              kScoreGap = 10;
constexpr int kHealthFillX = 23, kHealthFillY = 23;
constexpr int kBossFrameX = 240, kBossFrameFromBottom = 50;
constexpr int kBossFillX = 263, kBossFillFromBottom = 27;
constexpr int kHudFrameImage = 1, kHealthFillImage = 4, kBossFillImage = 7;
constexpr int kEscapeQuitCode = 666;
constexpr const char* kSplashFile = "./Graphics/OmbrelLogo.png";

} // namespace

void Graphics::drawPicture(_GRAPHICS::TextureVariable& slot, const char* file) {
    renderer_.loadTexture(slot, file, kScreenWidth, kScreenHeight);
    const _GRAPHICS::Image image(0, 0, kScreenWidth, kScreenHeight, &slot);
    const _GRAPHICS::Tile tile(0, 0, &image);
    renderer_.beginFrame();
    renderer_.beginSprites();
    renderer_.drawTile(tile, 0, 0);
    renderer_.endSprites();
}

// Drawn before the window is shown and presented as soon as it is: the window never shows
// anything before the logo, and the rest of start-up (pictures, sounds, level) happens while the
// logo is up. The logo's time counts from here.
void Graphics::putUpSplash() {
    drawPicture(levelTexture, kSplashFile);
    window_.show();
    renderer_.endFrame();
    // Without the game's timer the time cannot be told: showSplash then starts afresh.
    TickTimer* timer = gGame != nullptr ? gGame->mTickTimer : nullptr;
    splashUp_ = timer != nullptr;
    splashShownAt_ = timer != nullptr ? timer->clock().counter() : 0;
}

bool Graphics::showSplash() {
    if (splashUp_) {
        splashUp_ = false;
        return showPicture(levelTexture, kSplashFile, kSplashMs, true, &splashShownAt_);
    }
    return showPicture(levelTexture, kSplashFile, kSplashMs, true);
}

void Graphics::showCredits() {
    showPicture(spareTexture, "./Graphics/credits.png", kCreditsMs, false);
}

// The picture stays up for the whole wait while the window keeps being drained. The counter is
// read afresh before the wait starts and at every slice, without running the level's timed tasks
// (they belong to play, not to these screens).
bool Graphics::showPicture(_GRAPHICS::TextureVariable& slot, const char* file, double milliseconds,
                           bool escapeQuits, const std::int64_t* shownAt) {
    ++picturesShown_;
    if (shownAt == nullptr) {
        drawPicture(slot, file);
        renderer_.endFrame();
    }
    TickTimer* timer = gGame != nullptr ? gGame->mTickTimer : nullptr;
    int handle = timer != nullptr ? timer->newHandle() : TickTimer::NO_HANDLE;
    if (handle == TickTimer::NO_HANDLE) {
        return !window_.quitRemoved(); // without a handle the wait could never end
    }
    bool quit = false;
    timer->sample();
    timer->restart(static_cast<unsigned>(handle));
    if (shownAt != nullptr) {
        const double upMs = static_cast<double>(timer->currentCount() - *shownAt) * 1000.0 /
                            static_cast<double>(timer->clock().frequency());
        milliseconds -= upMs > 0.0 ? upMs : 0.0;
    }
    unsigned redraws = window_.redrawRequests();
    while (timer->elapsed(static_cast<unsigned>(handle)) < milliseconds) {
        timer->clock().sleep(kWaitSliceMs);
        if (waitHook_) {
            waitHook_();
        }
        window_.drain();
        if (!window_.quitRemoved() && escapeQuits &&
            window_.input().keyDown(Platform::Key::Escape)) {
            window_.postQuit(kEscapeQuitCode);
            window_.drain();
        }
        if (window_.quitRemoved()) {
            quit = true;
            break;
        }
        if (!timer->running()) {
            break; // a paused clock would never end the wait
        }
        // Uncovered or resized: the picture, still in the frame, is shown again.
        if (Platform::Renderer* device = renderer_.device();
            device != nullptr && window_.redrawRequests() != redraws) {
            redraws = window_.redrawRequests();
            device->continueFrame();
            device->endFrame();
        }
        timer->sample();
    }
    timer->releaseHandle(handle);
    return !quit;
}

void Graphics::drawFullScreen(const _GRAPHICS::TextureVariable& texture) {
    const _GRAPHICS::Image image(screenRect.left, screenRect.top, screenRect.right,
                                 screenRect.bottom, &texture);
    const _GRAPHICS::Tile tile(0, 0, &image);
    renderer_.drawTile(tile, 0, 0);
}

void Graphics::drawCursor() {
    if (gGame != nullptr && gGame->mInput != nullptr) {
        const _GRAPHICS::Tile cursor(gGame->mInput->cursor().tile());
        renderer_.drawTile(cursor, 0, 0);
    }
}

void Graphics::drawMenu() {
    renderer_.beginFrame();
    renderer_.beginSprites();
    drawFullScreen(menuTexture);
    drawCursor();
    renderer_.endSprites();
    renderer_.endFrame();
}

void Graphics::drawGameOver() {
    renderer_.beginFrame();
    renderer_.beginSprites();
    drawFullScreen(gameOverTexture);
    drawCursor();
    renderer_.endSprites();
    drawScoreList();
    renderer_.endFrame();
}

std::string Graphics::staticScreenContent() const {
    std::string content = std::to_string(picturesShown_);
    if (gGame != nullptr && gGame->mInput != nullptr) {
        const _GRAPHICS::Tile& cursor = gGame->mInput->cursor().tile();
        const _GRAPHICS::Image* image = cursor.getImage();
        char text[160];
        std::snprintf(text, sizeof text, " %a %a %p %d", static_cast<double>(cursor.getX()),
                      static_cast<double>(cursor.getY()), static_cast<const void*>(image),
                      cursor.isVisible() ? 1 : 0);
        content += text;
        if (image != nullptr) {
            std::snprintf(text, sizeof text, " %d %d %d %d %p", image->left, image->top,
                          image->right, image->bottom,
                          static_cast<const void*>(image->textureSlot));
            content += text;
        }
    }
    if (gGame != nullptr && gGame->mScoreboard != nullptr && gGame->mState == Game::STATE_GAME_OVER) {
        for (int i = 0; i < kScoreLines; ++i) {
            content += '\n' + gGame->mScoreboard->getEntry(i);
        }
    }
    return content;
}

void Graphics::drawScoreList() {
    if (gGame == nullptr || gGame->mScoreboard == nullptr) {
        return;
    }
    for (int i = 0; i < kScoreLines; ++i) {
        const int y = kScoreTop + i * (kScoreLineHeight + kScoreGap);
        const Rectangle rect{kScoreLeft, y, kScoreRight, y + kScoreLineHeight};
        const std::string line = gGame->mScoreboard->getEntry(i);
        renderer_.drawText(rect, line.c_str(), kYellow);
    }
}

void Graphics::drawGame() {
    _PLAYER::Player* player = gGame != nullptr ? gGame->mPlayer : nullptr;
    renderer_.beginFrame();
    renderer_.beginSprites();
    renderer_.drawZList(background);
    renderer_.drawZList(middleLayer);
    renderer_.drawZList(mainLayer);
    // The player is in the list too; it is drawn once, in its own step, so that its
    // half-transparent edges are not blended twice.
    renderer_.drawSpriteList(spriteList_, player);
    _PLAYER::Weapon* weapon = player != nullptr ? player->getCurrentWeapon() : nullptr;
    if (player != nullptr) {
        renderer_.drawSprite(*player, cameraLeft(), scrollY);
    }
    if (weapon != nullptr) {
        renderer_.drawSprite(*weapon, cameraLeft(), scrollY);
    }
    renderer_.drawZList(foreground);
    if (gGame != nullptr && gGame->mItemManager != nullptr) {
        renderer_.drawItemList(gGame->mItemManager->getItems());
    }

    renderer_.drawTile(hudFrame, 0, 0);
    const _GRAPHICS::Tile healthFill(kHealthFillX, kHealthFillY, &getHudImage(kHealthFillImage));
    renderer_.drawTile(healthFill, 0, 0);
    drawCursor();
    if (showBossBar) {
        const _GRAPHICS::Tile bossFrame(cameraLeft() + kBossFrameX,
                                        cameraBottom() - kBossFrameFromBottom,
                                        &getHudImage(kHudFrameImage));
        const _GRAPHICS::Tile bossFill(cameraLeft() + kBossFillX,
                                       cameraBottom() - kBossFillFromBottom,
                                       &getHudImage(kBossFillImage));
        renderer_.drawTile(bossFrame, cameraLeft(), scrollY);
        renderer_.drawTile(bossFill, cameraLeft(), scrollY);
    }
    renderer_.endSprites();
    if (weapon != nullptr) {
        char text[10] = {}; // at most nine characters and the terminator
        std::snprintf(text, sizeof text, "%d", weapon->ammo());
        renderer_.drawText(ammoRect, text, kYellow);
    }
    renderer_.endFrame();
}
