// Texts over the picture: the level timer's (the level time in play, the split at a level's end,
// the run's time on the game-over screen) and the music's level after a change.
#include "Graphics/Graphics.h"

#include <string>

#include "Game/Game.h"
#include "Game/Input.h"
#include "Game/LevelTimer.h"

namespace {

constexpr int kTextScale = 2;
// Under the health bar, clear of the score and the rounds on the right.
constexpr int kTimeX = 12, kTimeY = 46;
constexpr int kSplitY = 96, kLineGap = 6;
constexpr std::uint32_t kAhead = 0xFF66FF66, kBehind = 0xFFFF6666;
// On the game-over screen, right of the score table.
constexpr int kTotalX = 300, kTotalY = 58;
// The bottom right corner, clear of the boss's bar and of the menu's buttons.
constexpr int kVolumeMargin = 12;

// "-0:02.10" ahead of the best, "+0:01.00" behind it, "NEW BEST" for a first time; and the colour.
std::string splitAgainstBest(const Split& split, std::uint32_t& colour) {
    std::string text;
    if (split.best == 0) {
        text = "NEW BEST";
        colour = kAhead;
    } else {
        text = formatSteps(split.delta(), true);
        colour = split.delta() < 0 ? kAhead : split.delta() > 0 ? kBehind : Graphics::kYellow;
    }
    if (!split.kept) {
        text += " NOT KEPT";
    }
    return text;
}

} // namespace

void Graphics::drawTimerText() {
    const LevelTimer* timer = gGame != nullptr ? gGame->mLevelTimer : nullptr;
    if (timer == nullptr) {
        return;
    }
    renderer_.drawLabel(kTimeX, kTimeY, formatSteps(timer->levelSteps()), kYellow, kTextScale);
    if (!timer->splitShown()) {
        return;
    }
    const Split& split = timer->split();
    const std::string time = "LEVEL " + std::to_string(split.level) + "  " +
                             formatSteps(split.steps);
    std::uint32_t colour = kYellow;
    const std::string against = splitAgainstBest(split, colour);
    const int lineHeight = renderer_.labelHeight(kTextScale) + kLineGap;
    renderer_.drawLabel((kScreenWidth - renderer_.labelWidth(time, kTextScale)) / 2, kSplitY, time,
                        kYellow, kTextScale);
    renderer_.drawLabel((kScreenWidth - renderer_.labelWidth(against, kTextScale)) / 2,
                        kSplitY + lineHeight, against, colour, kTextScale);
}

// The run's time; once the game was played through, against the best, and the last level's split.
void Graphics::drawRunTime() {
    const LevelTimer* timer = gGame != nullptr ? gGame->mLevelTimer : nullptr;
    if (timer == nullptr) {
        return;
    }
    const int lineHeight = renderer_.labelHeight(kTextScale) + kLineGap;
    int y = kTotalY;
    renderer_.drawLabel(kTotalX, y, "TIME " + formatSteps(timer->runSteps()), kYellow, kTextScale);
    if (!timer->gameFinished()) {
        return;
    }
    const Split splits[] = {timer->gameSplit(), timer->split()};
    for (const Split& split : splits) {
        y += lineHeight;
        std::uint32_t colour = kYellow;
        std::string line = split.level == 0 ? "BEST " + formatSteps(split.best) + " "
                                            : "LEVEL " + std::to_string(split.level) + " " +
                                                  formatSteps(split.steps) + " ";
        line += splitAgainstBest(split, colour);
        if (split.level == 0 && split.best == 0) {
            line = splitAgainstBest(split, colour);
        }
        renderer_.drawLabel(kTotalX, y, line, colour, kTextScale);
    }
}

void Graphics::drawVolumeText() {
    if (gGame == nullptr || gGame->mInput == nullptr) {
        return;
    }
    const std::string text = gGame->mInput->volumeText();
    if (text.empty()) {
        return;
    }
    renderer_.drawLabel(kScreenWidth - kVolumeMargin - renderer_.labelWidth(text, kTextScale),
                        kScreenHeight - kVolumeMargin - renderer_.labelHeight(kTextScale), text,
                        kYellow, kTextScale);
}
