#include "Run/LevelTimer.h"

#include "Game/Game.h"
#include "Player/Player.h"

void LevelTimer::begin(int level) {
    level_ = level;
    ms_ = 0.0;
    steps_ = 0;
    keyUsed_ = false;
    begun_ = true;
}

void LevelTimer::afterPass(bool stepped, const Game& game, bool levelKeyHeld) {
    begun_ = false;
    finished_ = 0;
    const int before = state_;
    state_ = game.mState;
    if (state_ == Game::STATE_PLAYING && before != Game::STATE_PLAYING) {
        ++games_; // play is entered only from the menu
        begin(game.mLevel);
    }
    if (!stepped || level_ == 0) {
        return;
    }
    // The step ran on the level it began in; the next level is loaded after it.
    ms_ += static_cast<double>(game.mFrameTime);
    ++steps_;
    keyUsed_ = keyUsed_ || levelKeyHeld;
    const bool won = state_ == Game::STATE_GAME_OVER && before == Game::STATE_PLAYING &&
                     level_ == 3 && game.mPlayer != nullptr && game.mPlayer->getHealth() > 0.0f;
    if ((game.mLevel == level_ + 1 || won) && !keyUsed_) {
        finished_ = level_;
        finishedMs_ = ms_;
    }
    if (game.mLevel != level_ && state_ == Game::STATE_PLAYING) {
        begin(game.mLevel);
    }
}
