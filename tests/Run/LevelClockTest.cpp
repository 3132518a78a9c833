// The level's game time and when a level counts as finished (a best run's time).
#include <gtest/gtest.h>

#include "Game/Game.h"
#include "Run/LevelClock.h"

namespace {
constexpr int kMenu = Game::STATE_MENU, kPlay = Game::STATE_PLAYING, kOver = Game::STATE_GAME_OVER;

struct Expect {
    LevelClock::Pass pass;
    int finished; // the level finished with this pass, 0 for none
    double ms;    // the finished level's time, or the level's time so far
};
} // namespace

TEST(LevelClock, ALevelFinishedOnFootOrByTheFinalBlowCountsItsStepsAndTheLevelKeyNever) {
    const Expect passes[] = {
        {{false, kMenu, 1, 0.0f, false, true}, 0, 0.0},
        {{false, kPlay, 1, 0.0f, false, true}, 0, 0.0},   // a new game
        {{true, kPlay, 1, 20.0f, false, true}, 0, 20.0},
        {{false, kPlay, 1, 20.0f, false, true}, 0, 20.0}, // no step: no time (a pause)
        {{true, kPlay, 2, 16.0f, false, true}, 1, 36.0},  // walked past the exit
        {{true, kPlay, 2, 10.0f, false, true}, 0, 10.0},
        {{true, kPlay, 3, 10.0f, true, true}, 0, 0.0},    // the level key: level 2 not finished
        {{true, kPlay, 3, 30.0f, false, true}, 0, 30.0},
        {{true, kOver, 3, 5.0f, false, true}, 3, 35.0},   // the Doctor's defeat
        {{false, kMenu, 1, 5.0f, false, true}, 0, 35.0},
        {{false, kPlay, 1, 0.0f, false, true}, 0, 0.0},   // the second game starts afresh
        {{true, kPlay, 1, 25.0f, false, true}, 0, 25.0},
        {{true, kOver, 1, 25.0f, false, false}, 0, 50.0}, // died: nothing finished
    };
    LevelClock timer;
    int row = 0;
    for (const Expect& e : passes) {
        timer.afterPass(e.pass);
        EXPECT_EQ(timer.finishedLevel(), e.finished) << "row " << row;
        EXPECT_DOUBLE_EQ(e.finished != 0 ? timer.finishedMs() : timer.levelMs(), e.ms)
            << "row " << row;
        ++row;
    }
    EXPECT_EQ(timer.game(), 2);
}
