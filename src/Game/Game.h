#pragma once

#include <array>
#include <list>
#include <string>

#include "Content/SpriteDefinition.h"

class TickTimer;
class Graphics;
class Physics;
class AI;
class Input;
class Scoreboard;
class ItemManager;
class SoundManager;
class LevelTimer;
namespace _PLAYER {
class Player;
}
namespace _SPRITE {
class Sprite;
}

// The hub of the program: game state, current level, frame time, the sixteen sprite definitions,
// the live sprite list with its queues, and the addresses of the long-lived subsystems.
class Game {
public:
    using SpriteList = std::list<_SPRITE::Sprite*>;

    static constexpr int STATE_MENU = 0;
    static constexpr int STATE_PLAYING = 1;
    static constexpr int STATE_GAME_OVER = 2;

    Game();
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    void updateFrameTime(int frameHandle);
    float getFrameTime() const { return mFrameTime; }

    void addSprite(_SPRITE::Sprite* sprite);
    void removeSprite(_SPRITE::Sprite* sprite);
    void applySpriteChanges();

    void loadLevel(int level);
    // For a level change asked for during the physics step, which still walks the old level's
    // boxes, items and sprite definitions: the load runs first thing after the step.
    void loadLevelAfterStep(int level) { mPendingLevel = level; }
    void loadPendingLevel();
    // After game over: the title menu again, ready for a new game with a fresh player.
    void startNewGame();
    void loadSpriteDefinitions(const std::string& fileName);
    SpriteDefinition& getSpriteDefinition(int slot);

    std::array<SpriteDefinition, SpriteDefinition::SLOT_COUNT> mSpriteDefinitions;
    SpriteList mRemoveList;
    SpriteList mAddList;
    SpriteList mSprites;
    float mFrameTime = 0.0f;
    int mState = STATE_MENU;
    int mLevel = 0;
    // A level asked for during the step, or 0.
    int mPendingLevel = 0;
    // Set when play starts and after every level load: the main loop restarts the frame handle
    // on its next playing pass, so the next step gets an ordinary frame time instead of the
    // whole time spent in the menu or in the load.
    bool mRestartFrame = false;

    TickTimer* mTickTimer = nullptr;
    Graphics* mGraphics = nullptr;
    Physics* mPhysics = nullptr;
    AI* mAI = nullptr;
    Input* mInput = nullptr;
    _PLAYER::Player* mPlayer = nullptr;
    Scoreboard* mScoreboard = nullptr;
    ItemManager* mItemManager = nullptr;
    SoundManager* mSoundManager = nullptr;
    // Times the levels when the player asked for it (--timer), else null.
    LevelTimer* mLevelTimer = nullptr;
};

// The one game object; set by its constructor, cleared by its destructor.
extern Game* gGame;
