#include "Game/Game.h"
#include "Player/Player.h"

// Back to the title menu with everything as at start-up: level 1 loaded afresh (its enemies,
// shots and timed tasks gone, the camera free), a player with the fists and the pistol, no
// score. Play starts again from the menu's Start.
void Game::startNewGame() {
    if (mPlayer != nullptr) {
        mPlayer->startOver();
    }
    loadLevel(1);
    mState = STATE_MENU;
}
