#pragma once

#include <string>

class TimesTable;

// A finished level's (or the whole game's) time against the best before it.
struct Split {
    int level = 0; // 1 to 3, or 0 for the game
    int steps = 0;
    int best = 0; // the best before this time; 0 when there was none
    // Played without help (invulnerability, the level key), so a better time is kept as the best.
    bool kept = false;

    bool newBest() const { return best == 0 || steps < best; }
    // Steps behind the best (negative: ahead of it).
    int delta() const { return steps - best; }
};

// Times the run in simulation steps, so that times are exact and repeatable: each level from its
// load to its exit (or the last boss's defeat), and the three levels of one run together. A
// finished level's split against the best is shown for a few seconds of play; bests go to the
// times table. A level reached with the level key, or played with invulnerability, is timed but
// its time is not kept, and neither is the game's.
class LevelTimer {
public:
    static constexpr int kStepsPerSecond = 60;
    static constexpr int kSplitShownSteps = 4 * kStepsPerSecond;
    static constexpr int kLevels = 3;

    explicit LevelTimer(TimesTable& table) : table_(table) {}

    // A level was loaded; level 1 starts a new run.
    void startLevel(int level);
    // One simulation step of play; `helped` while invulnerable.
    void step(bool helped);
    // The level was played through: its time is taken, and after the last level the run's.
    void finishLevel();

    int level() const { return level_; }
    int levelSteps() const { return levelSteps_; }
    // The run so far: the finished levels and the one being played.
    int runSteps() const { return runSteps_ + (finished_ ? 0 : levelSteps_); }
    // The last level's split, and whether it is still shown (for kSplitShownSteps steps of play).
    bool splitShown() const { return split_.level != 0 && splitLeft_ > 0; }
    const Split& split() const { return split_; }
    // The whole game's split once the last level was played through in this run.
    bool gameFinished() const { return gameSplit_.steps != 0; }
    const Split& gameSplit() const { return gameSplit_; }

private:
    TimesTable& table_;
    int level_ = 0;
    int levelSteps_ = 0;
    int runSteps_ = 0; // of the levels finished in this run
    bool finished_ = false;
    bool levelHelped_ = false;
    // Every level of the run so far was played from its start, through to its end, unhelped.
    bool runWhole_ = false;
    Split split_;
    int splitLeft_ = 0;
    Split gameSplit_;
};

// Steps as minutes, seconds and hundredths: "1:05.25"; with a sign for a difference ("+0:01.50",
// "-0:00.02").
std::string formatSteps(int steps, bool sign = false);
