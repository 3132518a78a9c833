#include "Run/LevelClock.h"

#include "Game/Game.h"
#include "Player/Player.h"

void LevelClock::begin(int level) {
    level_ = level;
    ms_ = 0.0;
    steps_ = 0;
    keyUsed_ = false;
    begun_ = true;
}

void LevelClock::afterPass(bool stepped, const Game& game, bool levelKeyHeld) {
    afterPass({stepped, game.mState, game.mLevel, game.mFrameTime, levelKeyHeld,
               game.mPlayer != nullptr && game.mPlayer->getHealth() > 0.0f});
}

void LevelClock::afterPass(const Pass& pass) {
    begun_ = false;
    finished_ = 0;
    const int before = state_;
    state_ = pass.state;
    if (state_ == Game::STATE_PLAYING && before != Game::STATE_PLAYING) {
        ++games_; // play is entered only from the menu
        begin(pass.level);
    }
    if (!pass.stepped || level_ == 0) {
        return;
    }
    // The step ran on the level it began in; the next level is loaded after it.
    ms_ += static_cast<double>(pass.frameTime);
    ++steps_;
    keyUsed_ = keyUsed_ || pass.levelKeyHeld;
    // The last level ends with the final blow, the game then over with the player alive.
    const bool won = state_ == Game::STATE_GAME_OVER && before == Game::STATE_PLAYING &&
                     level_ == 3 && pass.playerAlive;
    if ((pass.level == level_ + 1 || won) && !keyUsed_) {
        finished_ = level_;
        finishedMs_ = ms_;
    }
    if (pass.level != level_ && state_ == Game::STATE_PLAYING) {
        begin(pass.level);
    }
}
