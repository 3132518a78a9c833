/*
 * Counts simulation steps for the current level and adds them to the run's total when the level is
 * finished. startLevel resets the counters, step advances them, and finishLevel freezes them and
 * hands unhelped times to the table.
 */
#include "Game/LevelTimer.h"

#include <cstdio>
#include <cstdlib>

#include "Game/TimesTable.h"

// Loading level 2 right after finishing level 1 leaves runWhole_ as it was; reloading level 2
// before finishing it clears the flag.
void LevelTimer::startLevel(int level) {
    if (level == 1) {
        runSteps_ = 0;
        runWhole_ = true;
        split_ = Split{};
        splitLeft_ = 0;
        gameSplit_ = Split{};
    } else if (!finished_ || level != level_ + 1) {
        runWhole_ = false; // skipped to with the level key
    }
    level_ = level;
    levelSteps_ = 0;
    levelHelped_ = false;
    finished_ = false;
}

void LevelTimer::step(bool helped) {
    if (finished_ || level_ == 0) {
        return;
    }
    ++levelSteps_;
    levelHelped_ = levelHelped_ || helped;
    if (splitLeft_ > 0) {
        --splitLeft_;
    }
}

void LevelTimer::finishLevel() {
    if (finished_ || level_ < 1 || level_ > kLevels || levelSteps_ == 0) {
        return;
    }
    finished_ = true;
    runSteps_ += levelSteps_;
    runWhole_ = runWhole_ && !levelHelped_;
    // The old best is read before record can replace it, so the split compares against the earlier
    // time.
    split_ = Split{level_, levelSteps_, table_.best(level_), !levelHelped_};
    if (split_.kept) {
        table_.record(level_, levelSteps_);
    }
    splitLeft_ = kSplitShownSteps;
    if (level_ == kLevels) {
        gameSplit_ = Split{0, runSteps_, table_.best(TimesTable::kGame), runWhole_};
        if (gameSplit_.kept) {
            table_.record(TimesTable::kGame, runSteps_);
        }
    }
}

std::string formatSteps(int steps, bool sign) {
    // Widened first, since the smallest int has no positive counterpart.
    const long long magnitude = std::llabs(static_cast<long long>(steps));
    // Hundredths of a second, rounded down, from whole steps.
    const long long hundredths = magnitude * 100 / LevelTimer::kStepsPerSecond;
    // For example, 3915 steps give 6525 hundredths, printed as 1:05.25.
    char text[32];
    std::snprintf(text, sizeof text, "%s%lld:%02lld.%02lld",
                  sign ? (steps < 0 ? "-" : "+") : (steps < 0 ? "-" : ""), hundredths / 6000,
                  hundredths / 100 % 60, hundredths % 100);
    return text;
}
