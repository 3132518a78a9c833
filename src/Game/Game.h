#pragma once

#include <array>
#include <list>
#include <string>

#include "Game/SpriteDefinition.h"

class TickTimer;
class Graphics;
class Physics;
class AI;
class Input;
class Scoreboard;
class ItemManager;
class SoundManager;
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
    void loadSpriteDefinitions(const std::string& fileName);
    SpriteDefinition& getSpriteDefinition(int slot);

    std::array<SpriteDefinition, SpriteDefinition::SLOT_COUNT> mSpriteDefinitions;
    SpriteList mRemoveList;
    SpriteList mAddList;
    SpriteList mSprites;
    float mFrameTime = 0.0f;
    int mState = STATE_MENU;
    int mLevel = 0;

    TickTimer* mTickTimer = nullptr;
    Graphics* mGraphics = nullptr;
    Physics* mPhysics = nullptr;
    AI* mAI = nullptr;
    Input* mInput = nullptr;
    _PLAYER::Player* mPlayer = nullptr;
    Scoreboard* mScoreboard = nullptr;
    ItemManager* mItemManager = nullptr;
    SoundManager* mSoundManager = nullptr;
};

// The one game object; set by its constructor, cleared by its destructor.
extern Game* gGame;
