#include "Game/GameMain.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <new>
#include <optional>
#include <string>

#include "AI/AI.h"
#include "Game/Game.h"
#include "Game/Input.h"
#include "Game/LoopPacer.h"
#include "Game/ItemManager.h"
#include "Game/LevelTimer.h"
#include "Game/TimesTable.h"
#include "Game/Pause.h"
#include "Game/Scoreboard.h"
#include "Game/Screenshot.h"
#include "Graphics/Graphics.h"
#include "Physics/Physics.h"
#include "Physics/Vector3.h"
#include "Platform/Clock.h"
#include "Player/Player.h"
#include "Sound/SoundManager.h"
#include "Time/TickTimer.h"

namespace {

// What one pass of the main loop needs besides the game: the pacing, the pass's number and who
// watches the run.
struct PassContext {
    LoopPacer& pacer;
    LoopObserver* observer;
    Platform::Window& window;
    int pass;
    // A frame of play that was not drawn: the pause dims the last picture of play, so it draws
    // it first.
    bool& playFrameSkipped;
};

bool drawWanted(PassContext& context, bool stepped, bool gameWants) {
    return context.observer != nullptr
               ? context.observer->drawFrame(context.pass, stepped, gameWants)
               : gameWants;
}

// The menu and game over do not change between passes but for the cursor and the typed name:
// drawn when they change, at most 60 times a second, not on every 4 ms pass.
void drawStaticScreen(Game& game, PassContext& context) {
    const unsigned redraws = context.window.redrawRequests();
    const std::string content = game.mGraphics->staticScreenContent();
    const bool wanted = context.pacer.staticFrameWanted(game.mState, redraws, content);
    if (!drawWanted(context, false, wanted)) {
        return;
    }
    if (game.mState == Game::STATE_MENU) {
        game.mGraphics->drawMenu();
    } else {
        game.mGraphics->drawGameOver();
    }
    context.pacer.staticFrameDrawn(game.mState, redraws, content);
}

// One pass of the main loop's state action. Returns whether a simulation step ran.
bool runStateAction(Game& game, TickTimer& timer, int frameHandle, PassContext& context) {
    const auto handle = static_cast<unsigned>(frameHandle);
    switch (game.mState) {
    case Game::STATE_MENU:
        game.mInput->update();
        drawStaticScreen(game, context);
        return false;
    case Game::STATE_PLAYING: {
        timer.update();
        if (game.mRestartFrame) {
            // Measured from this fresh sample, so the menu or the load is not part of a step.
            timer.restart(handle);
            game.mRestartFrame = false;
            context.pacer.restart();
        }
        const double elapsed = timer.elapsed(handle);
        if (elapsed < context.pacer.stepThresholdMs()) {
            context.pacer.schedule(timer.currentCount(), elapsed);
            return false;
        }
        game.updateFrameTime(frameHandle);
        timer.restart(handle);
        context.pacer.stepped(elapsed);
        if (game.mLevelTimer != nullptr) {
            game.mLevelTimer->step(game.mPlayer != nullptr && game.mPlayer->godMode);
        }
        game.mInput->update();
        game.mAI->update();
        game.mPhysics->step();
        game.applySpriteChanges();
        game.mGraphics->update();
        if (drawWanted(context, true, true)) {
            game.mGraphics->drawGame();
            context.playFrameSkipped = false;
        } else {
            context.playFrameSkipped = true;
        }
        // From the step's own sample: the time the step took does not delay the next one.
        context.pacer.schedule(timer.currentCount(), 0.0);
        return true;
    }
    case Game::STATE_GAME_OVER:
        game.mInput->update();
        drawStaticScreen(game, context);
        return false;
    default:
        return false;
    }
}

} // namespace

static int playGame(const LaunchConfig& config) {
    Platform::Window window(config.window);
    // Without a window nothing could be seen and no close or key could ever end the loop.
    if (!window.ok()) {
        if (window.error() == Platform::WindowError::NoDisplay) {
            std::fprintf(stderr, "Skarnveil: no display to open the game window on.\n");
        } else {
            std::fprintf(stderr, "Skarnveil: cannot open the game window: %s\n",
                         window.errorDetail().c_str());
        }
        return 1;
    }
    window.setClock(&config.clock);
    {
        // The timer's storage comes first so that it outlives the game object: sprites deleted
        // by the game's last queue pass still give their handles back to it.
        std::optional<TickTimer> tickTimer;
        // Also before the game: a Doctor deleted with the game's last queues still times.
        std::optional<TimesTable> timesTable;
        std::optional<LevelTimer> levelTimer;
        Game game;
        tickTimer.emplace(config.clock);
        TickTimer& mTickTimer = *tickTimer;
        game.mTickTimer = &mTickTimer;
        Graphics mGraphics(window, game.mSprites);
        game.mGraphics = &mGraphics;
        Physics mPhysics(game.mSprites);
        game.mPhysics = &mPhysics;
        _PLAYER::Player mPlayer(Vector3(300.0f, 250.0f, 0.0f), game.getSpriteDefinition(0));
        game.mPlayer = &mPlayer;
        AI mAI;
        game.mAI = &mAI;
        Input mInput(window, nullptr);
        game.mInput = &mInput;
        ItemManager mItemManager;
        game.mItemManager = &mItemManager;
        SoundManager mSoundManager(window, config.manualAudio   ? SoundManager::Output::Manual
                                           : config.queuedAudio ? SoundManager::Output::Queued
                                                                : SoundManager::Output::Device);
        game.mSoundManager = &mSoundManager;
        if (config.calendar) {
            mSoundManager.setCalendar(config.calendar);
        }
        if (!config.mix.full()) {
            mSoundManager.setMix(config.mix);
        }
        Scoreboard mScoreboard;
        game.mScoreboard = &mScoreboard;
        // A replay keeps no best times, as it keeps no scores.
        if (config.timer && config.keepScores) {
            game.mLevelTimer = &levelTimer.emplace(timesTable.emplace());
        }
        mScoreboard.setReadOnly(!config.keepScores);
        mGraphics.setGhost(config.ghost);

        if (config.observer != nullptr) {
            mGraphics.setWaitHook([&] { config.observer->duringWait(window, game); });
        }
        // A close or Escape during the splash ends the program before anything is loaded.
        const bool play = mGraphics.showSplash();
        if (!play) {
            return 0;
        }
        game.loadLevel(1);
        game.addSprite(&mPlayer);
        mGraphics.setHudFrameImage(mGraphics.getHudImage(1));
        mInput.initCursor();
        const int frameHandle = mTickTimer.newHandle();
        std::int64_t soundCounter = config.clock.counter();
        Pause pause(window, mTickTimer, mGraphics.renderer().device());
        LoopPacer pacer(config.clock);
        bool playFrameSkipped = false;
        pause.setBeforeDim([&] {
            if (playFrameSkipped) {
                mGraphics.drawGame();
                playFrameSkipped = false;
            }
        });

        for (int pass = 0; !window.quitRemoved(); ++pass) {
            if (config.observer != nullptr) {
                config.observer->beforePass(pass, window);
            }
            pacer.sleep(game.mState == Game::STATE_PLAYING && !pause.paused());
            window.drain();
            // Sounds mixed by hand hear the time a device would have played since the last pass.
            const std::int64_t now = config.clock.counter();
            mSoundManager.advance(static_cast<double>(now - soundCounter) * 1000.0 /
                                  static_cast<double>(config.clock.frequency()));
            soundCounter = now;
            PassContext context{pacer, config.observer, window, pass, playFrameSkipped};
            const bool stepped = !pause.pass(game.mState == Game::STATE_PLAYING) &&
                                 runStateAction(game, mTickTimer, frameHandle, context);
            // In a window the pointer is free everywhere but in play.
            window.setPointerFree(game.mState != Game::STATE_PLAYING || pause.paused());
            if (window.takeScreenshotRequest()) {
                saveScreenshot(mGraphics.renderer().device());
            }
            if (config.observer != nullptr) {
                config.observer->afterPass(pass, stepped, game);
            }
        }

        // Actors still alive at the end are the game's to delete; the player belongs to us.
        for (_SPRITE::Sprite* sprite : game.mSprites) {
            if (sprite != &mPlayer) {
                game.removeSprite(sprite);
            }
        }
        game.applySpriteChanges();
    }
    return 0;
}

// Running out of memory anywhere on the main thread ends the game with a message and status 1,
// never with an abort.
int runGame(const LaunchConfig& config) {
    try {
        return playGame(config);
    } catch (const std::bad_alloc&) {
        std::fputs("Skarnveil: not enough memory to go on; the game ends\n", stderr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Skarnveil: the game cannot go on: %s\n", e.what());
    }
    return 1;
}
