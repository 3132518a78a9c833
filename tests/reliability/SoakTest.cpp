// Thirty minutes of virtual play on level 1 of the built content pack, headless: the game's own
// objects wired as the entry point wires them, on a manual clock, stepped as the main loop steps
// them (without drawing, which only costs time here). The player runs right and left, jumps,
// fires in bursts, changes weapons and takes the level key now and then; enemies spawn. Live
// sprites, timer tasks, timer handles and the process's memory must stay bounded: the last third
// of the run may not grow over the middle third. The figures are printed at the start, the
// middle and the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

#include "AI/AI.h"
#include "Game/Game.h"
#include "Game/ItemManager.h"
#include "Graphics/Graphics.h"
#include "Physics/Physics.h"
#include "Platform/Clock.h"
#include "Platform/ProcessMemory.h"
#include "Platform/Window.h"
#include "Player/Player.h"
#include "Sound/SoundManager.h"
#include "Time/TickTimer.h"

// The heap in use, from the address sanitizer when it is there: unlike the resident size it
// does not count the freed blocks the sanitizer holds back.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace {

namespace fs = std::filesystem;

const fs::path PACK = fs::path(SKARNVEIL_HEADLESS_EXE).parent_path() / "game";

constexpr double STEP_MS = 1000.0 / 60.0;
constexpr int STEPS_PER_SECOND = 60;
constexpr int MINUTES = 30;

struct Sample {
    double sprites = 0, tasks = 0, handles = 0, heapKb = 0, rssKb = 0;
};

// The subsystems in the entry point's order; the game folder is the working directory.
struct SoakGame {
    explicit SoakGame(const fs::path& folder) : previous(fs::current_path()) {
        fs::current_path(folder);
        timer.emplace(clock);
        game.mTickTimer = &*timer;
        graphics.emplace(window, game.mSprites);
        game.mGraphics = &*graphics;
        physics.emplace(game.mSprites);
        game.mPhysics = &*physics;
        player.emplace(Vector3(300.0f, 250.0f, 0.0f), game.getSpriteDefinition(0));
        game.mPlayer = &*player;
        game.mAI = &ai;
        game.mItemManager = &items;
        sound.emplace(window, SoundManager::Output::Manual);
        game.mSoundManager = &*sound;

        game.loadLevel(1);
        game.addSprite(&*player);
        graphics->setHudFrameImage(graphics->getHudImage(1));
        game.mState = Game::STATE_PLAYING; // Start
        player->toggleGodMode();           // so that the run lasts
        game.applySpriteChanges();
    }
    ~SoakGame() {
        for (_SPRITE::Sprite* sprite : game.mSprites) {
            if (sprite != &*player) {
                game.removeSprite(sprite);
            }
        }
        game.applySpriteChanges();
        fs::current_path(previous);
    }

    // Step s of play: the player's commands as the input would give them, then the step.
    void step(int s) {
        clock.advanceMs(STEP_MS);
        timer->update();
        game.mFrameTime = static_cast<float>(STEP_MS);
        const bool right = (s / 300) % 20 < 10;
        player->accelerateX(right ? _PLAYER::Player::RUN_ACCELERATION
                                  : -_PLAYER::Player::RUN_ACCELERATION);
        if (s % 90 == 0) {
            player->jump(_PLAYER::Player::JUMP_SPEED);
        }
        if ((s / 120) % 3 == 0) {
            const Vector3 target =
                player->position +
                Vector3(right ? 200.0f : -200.0f, (s / 40) % 2 == 0 ? -40.0f : 40.0f, 0.0f);
            player->aim(target);
            player->shoot(target);
        }
        if (s % 1000 == 999) {
            player->cycleWeapon(1);
        }
        if (s % 1500 == 1499) {
            game.loadLevel(game.mLevel % 3 + 1); // the level key
        }
        ai.update();
        physics->step();
        game.applySpriteChanges();
        graphics->update();
        sound->advance(STEP_MS);
    }

    Sample sample() const {
        Sample out;
        out.sprites = static_cast<double>(game.mSprites.size());
        for (int i = 0; i < TickTimer::MAX_HANDLES; ++i) {
            out.tasks += timer->taskAt(i) != nullptr ? 1 : 0;
            out.handles += timer->handleInUse(i) ? 1 : 0;
        }
        out.rssKb = static_cast<double>(Platform::residentMemoryKb());
        out.heapKb = __sanitizer_get_current_allocated_bytes != nullptr
                         ? static_cast<double>(__sanitizer_get_current_allocated_bytes()) / 1024.0
                         : out.rssKb;
        return out;
    }

    fs::path previous;
    Platform::Window window{{true, Platform::DisplayMode::Windowed}};
    Platform::ManualClock clock;
    Game game;
    std::optional<TickTimer> timer;
    std::optional<Graphics> graphics;
    std::optional<Physics> physics;
    std::optional<_PLAYER::Player> player;
    AI ai;
    ItemManager items;
    std::optional<SoundManager> sound;
};

double mean(const std::vector<Sample>& samples, std::size_t from, std::size_t to,
            double Sample::*value) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) {
        sum += samples[i].*value;
    }
    return to > from ? sum / static_cast<double>(to - from) : 0.0;
}

TEST(Soak, ThirtyMinutesOfPlayStayBounded) {
    ASSERT_TRUE(fs::exists(PACK / "Graphics" / "level1.level")) << "no content pack in " << PACK;
    std::vector<Sample> samples; // one a second of virtual time
    int levelsSeen = 0;
    {
        SoakGame soak(PACK);
        const int steps = MINUTES * 60 * STEPS_PER_SECOND;
        for (int s = 0; s < steps; ++s) {
            soak.step(s);
            if (s % STEPS_PER_SECOND == 0) {
                samples.push_back(soak.sample());
                levelsSeen |= 1 << soak.game.mLevel;
            }
        }
        EXPECT_EQ(soak.game.mState, Game::STATE_PLAYING);
    }
    EXPECT_EQ(levelsSeen, 0b1110) << "every level is played";

    struct Metric {
        const char* name;
        double Sample::*value;
        double slack; // growth that is noise, not a trend
        bool checked;
    };
    const Metric metrics[] = {
        {"sprites", &Sample::sprites, 4.0, true},
        {"tasks", &Sample::tasks, 2.0, true},
        {"handles", &Sample::handles, 8.0, true},
        {"heapKb", &Sample::heapKb, 1024.0, true},
        // The resident size also holds what the allocator keeps for reuse: shown, not checked.
        {"rssKb", &Sample::rssKb, 0.0, false},
    };
    const std::size_t n = samples.size();
    std::printf(
        "soak: %d virtual minutes, %zu samples (start = after 1%% of the run, middle, end)\n",
        MINUTES, n);
    for (const Metric& m : metrics) {
        const double middleThird = mean(samples, n / 3, 2 * n / 3, m.value);
        const double lastThird = mean(samples, 2 * n / 3, n, m.value);
        double peak = 0;
        for (const Sample& s : samples) {
            peak = std::max(peak, s.*m.value);
        }
        std::printf("  %-8s start %8.0f  middle %8.0f  end %8.0f  peak %8.0f  mean of middle "
                    "third %10.1f  of last third %10.1f\n",
                    m.name, samples[n / 100].*m.value, samples[n / 2].*m.value,
                    samples.back().*m.value, peak, middleThird, lastThird);
        if (m.checked) {
            EXPECT_LE(lastThird, middleThird * 1.05 + m.slack) << m.name << " grows";
        }
    }
}

} // namespace
