// What every screen shows, and in which order a frame of play is drawn.
#include <algorithm>
#include <cstdio>

#include "Game/Game.h"
#include "Game/Input.h"
#include "Game/ItemManager.h"
#include "Game/Scoreboard.h"
#include "Graphics/Graphics.h"
#include "Graphics/Ghost.h"
#include "Platform/Clock.h"
#include "Platform/InputState.h"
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
constexpr std::int64_t kNameBlinkMs = 400;
constexpr int kHudTextScale = 2;
constexpr int kChoiceGap = 3;
constexpr int kChoiceLine = 2;
constexpr int kHudTextMargin = 8;
constexpr int kHudScoreY = 10;
constexpr const char* kTypeNameHint = "TYPE YOUR NAME";
constexpr const char* kBackToMenuHint = "RETURN OR CLICK: BACK TO THE MENU";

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
    drawPicture(spareTexture, kSplashFile);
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
        return showPicture(spareTexture, kSplashFile, kSplashMs, true, &splashShownAt_);
    }
    return showPicture(spareTexture, kSplashFile, kSplashMs, true);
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
    // Drawn afresh even when already up: what start-up did meanwhile (the level's pictures) may
    // have drawn into the frame that the wait shows again at every slice.
    drawPicture(slot, file);
    renderer_.endFrame();
    TickTimer* timer = gGame != nullptr ? gGame->mTickTimer : nullptr;
    int handle = timer != nullptr ? timer->newHandle() : TickTimer::NO_HANDLE;
    if (handle == TickTimer::NO_HANDLE) {
        return !window_.quitRemoved(); // without a handle the wait could never end
    }
    bool quit = false;
    // Presses are counted, so that a tap that came and went within one slice is seen too.
    const Platform::InputState& input = window_.input();
    const unsigned escapes = input.presses(Platform::Key::Escape);
    const unsigned presses = input.anyPresses();
    timer->sample();
    timer->restart(static_cast<unsigned>(handle));
    if (shownAt != nullptr) {
        const double upMs = static_cast<double>(timer->currentCount() - *shownAt) * 1000.0 /
                            static_cast<double>(timer->clock().frequency());
        milliseconds -= upMs > 0.0 ? upMs : 0.0;
    }
    while (timer->elapsed(static_cast<unsigned>(handle)) < milliseconds) {
        timer->clock().sleep(kWaitSliceMs);
        if (waitHook_) {
            waitHook_();
        }
        window_.drain();
        if (!window_.quitRemoved() && escapeQuits &&
            input.presses(Platform::Key::Escape) != escapes) {
            window_.postQuit(kEscapeQuitCode);
            window_.drain();
        }
        if (window_.quitRemoved()) {
            quit = true;
            break;
        }
        // Any key, click or button ends the credits.
        if (!escapeQuits && input.anyPresses() != presses) {
            break;
        }
        // Shown again at every slice: a window that has changed its size since (full screen
        // taking effect, Alt+Enter) shows the picture at its new size.
        if (Platform::Renderer* device = renderer_.device()) {
            device->continueFrame();
            device->endFrame();
        }
        if (!timer->running()) {
            break; // a paused clock would never end the wait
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
    renderer_.endSprites();
    drawMenuChoice();
    drawVolumeText();
    renderer_.beginSprites();
    drawCursor();
    renderer_.endSprites();
    renderer_.endFrame();
}

// A bright frame round the button that Return presses (the one the cursor was moved onto, or
// chosen with Up and Down).
void Graphics::drawMenuChoice() {
    Platform::Renderer* device = renderer_.device();
    if (device == nullptr || gGame == nullptr || gGame->mInput == nullptr) {
        return;
    }
    const Input::Button buttons[] = {Input::START_BUTTON, Input::CREDITS_BUTTON,
                                     Input::QUIT_BUTTON};
    const int choice = gGame->mInput->menuChoice();
    if (choice < 0 || choice > 2) {
        return;
    }
    const Input::Button& b = buttons[choice];
    const int left = b.left - kChoiceGap, top = b.top - kChoiceGap;
    const int width = b.right - b.left + 1 + 2 * kChoiceGap;
    const int height = b.bottom - b.top + 1 + 2 * kChoiceGap;
    device->fillRect(left, top, width, kChoiceLine, kYellow);
    device->fillRect(left, top + height - kChoiceLine, width, kChoiceLine, kYellow);
    device->fillRect(left, top, kChoiceLine, height, kYellow);
    device->fillRect(left + width - kChoiceLine, top, kChoiceLine, height, kYellow);
}

void Graphics::drawGameOver() {
    renderer_.beginFrame();
    renderer_.beginSprites();
    drawFullScreen(gameOverTexture);
    drawCursor();
    renderer_.endSprites();
    drawScoreList();
    drawRunTime();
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
    if (gGame != nullptr && gGame->mInput != nullptr) {
        content += gGame->mInput->volumeText(); // shown for a second after a change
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
    const Scoreboard& board = *gGame->mScoreboard;
    for (int i = 0; i < kScoreLines; ++i) {
        // The line's text is centred on its 25 pixels (the table's bars).
        const int y = kScoreTop + i * (kScoreLineHeight + kScoreGap) +
                      std::max(0, (kScoreLineHeight - renderer_.labelHeight(2)) / 2);
        const Rectangle rect{kScoreLeft, y, kScoreRight, y + kScoreLineHeight};
        std::string line = board.getEntry(i);
        if (board.needsName() && i == board.namePosition()) {
            line = nameBeingTyped(line, board.nameLength());
        }
        renderer_.drawText(rect, line.c_str(), kYellow);
    }
    const int hintY = kScoreTop + kScoreLines * (kScoreLineHeight + kScoreGap);
    const Rectangle hint{kScoreLeft, hintY, kScreenWidth, hintY + kScoreLineHeight};
    renderer_.drawText(hint, board.needsName() ? kTypeNameHint : kBackToMenuHint, kYellow);
}

// The letters typed so far, then a blinking mark where the next goes; places still to come are
// blank.
std::string Graphics::nameBeingTyped(const std::string& entry, int typed) const {
    std::string line = entry;
    const TickTimer* timer = gGame != nullptr ? gGame->mTickTimer : nullptr;
    const std::int64_t counter = timer != nullptr ? timer->clock().counter() : 0;
    const std::int64_t frequency = timer != nullptr ? timer->clock().frequency() : 1;
    const bool markShown =
        (counter * 1000 / std::max<std::int64_t>(frequency, 1) / kNameBlinkMs) % 2 == 0;
    for (std::size_t k = static_cast<std::size_t>(std::max(typed, 0)); k < 3 && k < line.size();
         ++k) {
        line[k] = static_cast<int>(k) == typed && markShown ? '_' : ' ';
    }
    return line;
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
    if (player != nullptr && ghost_ != nullptr && ghost_->visible()) {
        renderer_.drawSpriteAt(*player, ghost_->position(), ghost_->facesLeft(), Ghost::kAlpha,
                               cameraLeft(), scrollY);
    }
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
    drawHudText(player);
    drawTimerText();
    drawVolumeText();
    renderer_.endFrame();
}

// The score, and under it the rounds of a gun (the fists and the katana have none to count),
// right-aligned inside the picture.
void Graphics::drawHudText(const _PLAYER::Player* player) {
    if (player == nullptr) {
        return;
    }
    const int right = ammoRect.right - kHudTextMargin;
    char text[24] = {};
    std::snprintf(text, sizeof text, "SCORE %d", player->getScore());
    renderer_.drawLabel(right - renderer_.labelWidth(text, kHudTextScale), kHudScoreY, text,
                        kYellow, kHudTextScale);
    const _PLAYER::Weapon* weapon = player->getCurrentWeapon();
    const bool melee = player->currentWeapon == _PLAYER::Player::PUNCH ||
                       player->currentWeapon == _PLAYER::Player::KATANA;
    if (weapon != nullptr && !melee) {
        char rounds[10] = {}; // at most nine characters and the terminator
        std::snprintf(rounds, sizeof rounds, "%d", weapon->ammo());
        renderer_.drawLabel(right - renderer_.labelWidth(rounds, kHudTextScale), ammoRect.top,
                            rounds, kYellow, kHudTextScale);
    }
}
