#include "Game/Game.h"

#include <algorithm>

#include "Game/LevelTimer.h"
#include "Sprite/Sprite.h"
#include "Time/TickTimer.h"

Game* gGame = nullptr;

Game::Game() {
    gGame = this;
}

// Pending queues are applied first: queued removals are deleted, queued additions become live.
// Sprites in the live list are never deleted here; their owners (the entry point) hold them.
Game::~Game() {
    mPendingLevel = 0; // nothing is loaded on the way out
    applySpriteChanges();
    mSprites.clear();
    mAddList.clear();
    mRemoveList.clear();
    if (gGame == this) {
        gGame = nullptr;
    }
}

void Game::updateFrameTime(int frameHandle) {
    mFrameTime = static_cast<float>(mTickTimer->elapsed(static_cast<unsigned>(frameHandle)));
}

void Game::addSprite(_SPRITE::Sprite* sprite) {
    if (std::find(mAddList.begin(), mAddList.end(), sprite) == mAddList.end()) {
        mAddList.push_back(sprite);
    }
}

void Game::removeSprite(_SPRITE::Sprite* sprite) {
    sprite->removed = true;
    if (std::find(mRemoveList.begin(), mRemoveList.end(), sprite) == mRemoveList.end()) {
        mRemoveList.push_back(sprite);
    }
}

void Game::loadPendingLevel() {
    const int level = mPendingLevel;
    mPendingLevel = 0;
    if (level != 0) {
        // Only a level's exit asks for the next level during the step.
        if (mLevelTimer != nullptr) {
            mLevelTimer->finishLevel();
        }
        loadLevel(level);
    }
}

// A level asked for during the step loads before the queues are applied, where it would have
// loaded had it run inside the step.
void Game::applySpriteChanges() {
    loadPendingLevel();
    if (!mRemoveList.empty()) {
        for (_SPRITE::Sprite* sprite : mRemoveList) {
            // A sprite removed before it ever joined must not join after being deleted.
            mAddList.remove(sprite);
            mSprites.remove(sprite);
            delete sprite;
        }
        mRemoveList.clear();
    }
    if (!mAddList.empty()) {
        mSprites.splice(mSprites.end(), mAddList);
    }
}

SpriteDefinition& Game::getSpriteDefinition(int slot) {
    return mSpriteDefinitions.at(slot);
}
