#pragma once

class Game;

// The game time of the level being played: the frame times of its steps added up (a pause
// makes no step). Tells when a level has been finished, by walking past its exit or, on the
// last level, by the final blow, and in what time; a level left with the level key does not
// count. It watches the game from outside, pass by pass, for the recordings and the ghost; the
// in-game LevelTimer counts the steps of --timer.
class LevelClock {
public:
    // After every pass; levelKeyHeld tells whether the level key was down in it.
    void afterPass(bool stepped, const Game& game, bool levelKeyHeld);
    // What a pass tells the timer.
    struct Pass {
        bool stepped;
        int state;
        int level;
        float frameTime;
        bool levelKeyHeld;
        bool playerAlive;
    };
    void afterPass(const Pass& pass);

    int level() const { return level_; }
    double levelMs() const { return ms_; }
    // Counts the games begun since the start (the first is 1).
    int game() const { return games_; }
    // Steps of the level so far.
    int levelSteps() const { return steps_; }
    // A level began with this pass (a new game or the next level).
    bool levelBegun() const { return begun_; }
    // The level finished with this pass, and its time; 0 when none did.
    int finishedLevel() const { return finished_; }
    double finishedMs() const { return finishedMs_; }

private:
    void begin(int level);

    int state_ = -1;
    int level_ = 0;
    double ms_ = 0.0;
    int steps_ = 0;
    int games_ = 0;
    bool keyUsed_ = false;
    bool begun_ = false;
    int finished_ = 0;
    double finishedMs_ = 0.0;
};
