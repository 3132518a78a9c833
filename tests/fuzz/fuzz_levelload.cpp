// A whole level load: the fuzzer's bytes are "./Graphics/level1.level", read by the real owners
// of its sections (graphics, physics, item manager, enemy manager), then a second of play
// run on what was loaded, spawn tasks and enemies included.
#include "AI/AI.h"
#include "Game/Game.h"
#include "Game/ItemManager.h"
#include "Graphics/Graphics.h"
#include "Physics/Physics.h"
#include "Platform/Clock.h"
#include "Platform/Window.h"
#include "Player/Player.h"
#include "Sound/SoundManager.h"
#include "Time/TickTimer.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The smallest picture there is, a 1 x 1 PNG, for every sheet the load asks for.
constexpr unsigned char TINY_PNG[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
    0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
    0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00, 0x0B, 0x49, 0x44, 0x41, 0x54, 0x78,
    0x9C, 0x63, 0x60, 0x00, 0x02, 0x00, 0x00, 0x05, 0x00, 0x01, 0x7A, 0x5E, 0xAB, 0x3F,
    0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// The game's long-lived objects wired as the entry point does, on a manual clock, in a folder
// of its own holding the level's other files (tests/data/level) and tiny pictures. The level's
// own picture is left out: nothing of it comes from the input, and every load would scale it to
// the level sheet's 1200 x 1200 pixels, which took nearly all of an input's time; without it the
// tiles keep their places and sizes, drawn from no picture.
struct World {
    World() {
        const fs::path base =
            fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        dir = base / ("skarnveil-fuzz-level-" + std::to_string(::getpid()));
        fs::create_directories(dir / "Graphics");
        fs::copy(fs::path(SKARNVEIL_FUZZ_DATA) / "level" / "Graphics", dir / "Graphics",
                 fs::copy_options::overwrite_existing);
        for (const char* picture : {"HUD.png", "sprites.png", "menu2.png", "gameOver.png"}) {
            std::ofstream(dir / "Graphics" / picture, std::ios::binary)
                .write(reinterpret_cast<const char*>(TINY_PNG), sizeof TINY_PNG);
        }
        fs::current_path(dir);

        game.mTickTimer = &timer;
        graphics = std::make_unique<Graphics>(window, game.mSprites);
        game.mGraphics = graphics.get();
        game.mPhysics = &physics;
        game.mAI = &ai;
        game.mItemManager = &items;
        sound = std::make_unique<SoundManager>(window);
        game.mSoundManager = sound.get();
        player = std::make_unique<_PLAYER::Player>(Vector3(300.0f, 250.0f, 0.0f),
                                                   game.getSpriteDefinition(0));
        game.mPlayer = player.get();
        game.addSprite(player.get());
        game.applySpriteChanges();
        game.mState = Game::STATE_PLAYING;
    }

    void step() {
        clock.advanceMs(1000.0 / 60.0);
        timer.update();
        game.mFrameTime = 1000.0f / 60.0f;
        ai.update();
        physics.step();
        game.applySpriteChanges();
        graphics->update();
    }

    fs::path dir;
    Platform::Window window{{true, Platform::DisplayMode::Windowed}};
    Platform::ManualClock clock;
    TickTimer timer{clock};
    Game game;
    std::unique_ptr<Graphics> graphics;
    Physics physics{game.mSprites};
    AI ai;
    ItemManager items;
    std::unique_ptr<SoundManager> sound;
    std::unique_ptr<_PLAYER::Player> player;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World* world = new World; // lives to the end of the process, like the entry point's
    std::ofstream(world->dir / "Graphics" / "level1.level", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    world->game.loadLevel(1);
    for (int i = 0; i < 60; ++i) {
        world->step();
    }
    return 0;
}
