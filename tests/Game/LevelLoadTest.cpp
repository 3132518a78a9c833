#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <unistd.h>

#include "AI/AI.h"
#include "AI/SpawnPoint.h"
#include "Game/Game.h"
#include "Game/Input.h"
#include "Game/ItemManager.h"
#include "Game/Scoreboard.h"
#include "Graphics/Graphics.h"
#include "Physics/Physics.h"
#include "Platform/Clock.h"
#include "Platform/Window.h"
#include "Player/Player.h"
#include "Sound/SoundManager.h"
#include "Time/TickTimer.h"

namespace {

// The long-lived objects, built and wired as the entry point does, in the fixture level's folder:
// a floor (y 400) across the screen, a one-way platform (x 100-220, y 300), a wall (x 600), and
// a player whose feet box sits at the bottom of its body box.
class LevelLoadTest : public ::testing::Test {
protected:
    LevelLoadTest() : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(SKARNVEIL_TEST_DATA "/level");
        tickTimer_.emplace(clock);
        game.mTickTimer = &*tickTimer_;
        graphics_.emplace(window, game.mSprites);
        game.mGraphics = &*graphics_;
        game.mPhysics = &physics;
        player_.emplace(Vector3(300, 250, 0), game.getSpriteDefinition(0));
        game.mPlayer = &*player_;
        game.mAI = &ai;
        game.mItemManager = &items;
        game.mSoundManager = &sound;
        game.mScoreboard = &scores;
    }
    // Actors still alive are the game's to delete, as at the end of a run.
    ~LevelLoadTest() override {
        for (_SPRITE::Sprite* sprite : game.mSprites) {
            if (sprite != &*player_) {
                game.removeSprite(sprite);
            }
        }
        game.applySpriteChanges();
        std::filesystem::current_path(previous_);
    }

    // One simulation step as the main loop runs it.
    void step() {
        clock.advanceMs(1000.0 / 60.0 + 0.01);
        game.mTickTimer->update();
        game.updateFrameTime(frameHandle_);
        game.mTickTimer->restart(static_cast<unsigned>(frameHandle_));
        game.mAI->update();
        physics.step();
        game.applySpriteChanges();
    }
    _PLAYER::Player& player() { return *player_; }
    float feetBottom() { return player().position.y + 48.0f; }

    std::filesystem::path previous_;
    Platform::Window window{{true, Platform::DisplayMode::Windowed}};
    Platform::ManualClock clock;
    std::optional<TickTimer> tickTimer_;
    Game game;
    std::optional<Graphics> graphics_;
    Physics physics{game.mSprites};
    std::optional<_PLAYER::Player> player_;
    AI ai;
    ItemManager items;
    SoundManager sound{window};
    Scoreboard scores;
    int frameHandle_ = -1;

    void start() {
        game.loadLevel(1);
        game.addSprite(&player());
        frameHandle_ = game.mTickTimer->newHandle();
    }
};

} // namespace

TEST_F(LevelLoadTest, HandsEachSectionToItsOwner) {
    start();
    EXPECT_EQ(game.mLevel, 1);
    Graphics& g = *graphics_;
    ASSERT_EQ(g.levelImages.size(), 4u) << "the blank image, the two tiles, the item picture";
    EXPECT_EQ(g.foreground.size(), 1u);
    ASSERT_EQ(g.mainLayer.size(), 1u) << "tile number 7 names no image and is skipped";
    EXPECT_EQ(g.mainLayer[0].getImage(), &g.levelImages[2]);
    EXPECT_TRUE(g.middleLayer.empty());
    EXPECT_TRUE(g.background.empty());
    EXPECT_EQ(g.deadTop, 48);

    ASSERT_EQ(physics.getBoxes().size(), 4u) << "the circle record is read and dropped";
    EXPECT_EQ(physics.getBoxes()[1].type, 2u);
    EXPECT_EQ(physics.windowEnd(), 3u) << "the final box never enters the window";

    ASSERT_EQ(items.itemTypeRecords().size(), 1u);
    EXPECT_EQ(items.itemTypeRecords()[0].collisionType, 10u);
    ASSERT_EQ(items.placementRecords().size(), 1u);
    EXPECT_EQ(items.placementRecords()[0].x, 150);
    ASSERT_EQ(ai.spawnWindow.points.size(), 1u);
    EXPECT_FLOAT_EQ(ai.spawnWindow.points[0]->timeDelay, 2500.0f);

    const SpriteDefinition& playerSlot = game.getSpriteDefinition(0);
    ASSERT_EQ(playerSlot.animations.size(), 4u) << "standing, unused, jumping, running";
    ASSERT_EQ(playerSlot.boxes[0][0].size(), 2u);
    EXPECT_EQ(playerSlot.boxes[0][0][1].type, 9u);
    EXPECT_EQ(playerSlot.animations[0][0].image.textureSlot, &g.spritesTexture);
    EXPECT_TRUE(game.getSpriteDefinition(1).animations.empty());

    // Loading again yields the same content, and the player is back at the start.
    auto describeBoxes = [&] {
        std::string text;
        for (const auto& box : game.getSpriteDefinition(0).boxes[0][0]) {
            text += box.describe() + ";";
        }
        return text;
    };
    const std::string first = describeBoxes();
    player().position = Vector3(1000, 1000, 0);
    game.loadLevel(1);
    EXPECT_EQ(describeBoxes(), first);
    EXPECT_EQ(physics.getBoxes().size(), 4u);
    EXPECT_EQ(player().position, Vector3(300, 250, 0));
}

TEST_F(LevelLoadTest, MissingLevelLeavesAnEmptyWorldAndResetsThePlayer) {
    start();
    player().position = Vector3(5, 5, 0);
    game.loadLevel(2); // the fixture folder has no level 2
    EXPECT_EQ(game.mLevel, 2);
    EXPECT_TRUE(physics.getBoxes().empty());
    EXPECT_TRUE(graphics_->mainLayer.empty());
    ASSERT_EQ(graphics_->levelImages.size(), 1u) << "only the blank image";
    EXPECT_EQ(player().position, Vector3(300, 250, 0));
    for (int i = 0; i < 30; ++i) {
        step(); // falls through nothing, and nothing breaks
    }
    EXPECT_GT(player().position.y, 250.0f);
}

TEST_F(LevelLoadTest, PlayerLandsOnTheFloorIsStoppedByTheWallAndLandsOnThePlatform) {
    start();
    // Falls from y 250 onto the floor and rests 1 px above it.
    for (int i = 0; i < 60; ++i) {
        step();
    }
    EXPECT_GE(feetBottom(), 399.0f);
    EXPECT_LT(feetBottom(), 400.0f);
    EXPECT_LT(std::abs(player().velocity.y), 0.1f);

    // Runs right into the wall: the body ends touching it, never inside.
    for (int i = 0; i < 120; ++i) {
        player().accelerateX(0.15f);
        step();
        EXPECT_LE(player().position.x + 32.0f, 600.0f + 0.5f);
    }
    EXPECT_GT(player().position.x + 32.0f, 590.0f);
    EXPECT_GE(feetBottom(), 399.0f);

    // Runs back left until under the platform, jumps up through it and lands on top.
    while (player().position.x > 140.0f) {
        player().accelerateX(-0.15f);
        step();
    }
    for (int i = 0; i < 30 && std::abs(player().velocity.x) > 0.0f; ++i) {
        step(); // the floor's friction stops the run
    }
    EXPECT_EQ(player().velocity.x, 0.0f);
    player().setVelocity(666.0f, -0.88f);
    float highest = feetBottom();
    for (int i = 0; i < 90; ++i) {
        step();
        highest = std::min(highest, feetBottom());
    }
    EXPECT_LT(highest, 300.0f) << "the feet rose above the platform's top";
    EXPECT_NEAR(feetBottom(), 300.0f, 1.0f) << "and came down onto it";
    EXPECT_LT(std::abs(player().velocity.y), 0.1f);
}

// A level load gives back full health, whatever the player had lost, and the bar with it; the
// weapons and their ammunition stay.
TEST_F(LevelLoadTest, ALoadRestoresTheHurtPlayersHealth) {
    start();
    for (int level : {1, 2, 1}) { // the fixture folder has no level 2: the load still happens
        // Never a fatal blow, even when a load fails to heal: a game over would write a score
        // table into the fixture's folder.
        player().changeHealth(-30.0f);
        ASSERT_LT(player().getHealth(), 0.75f);
        player().getWeapon(_PLAYER::Player::PISTOL)->addAmmo(5);
        const int ammo = player().getWeapon(_PLAYER::Player::PISTOL)->ammo();
        game.loadLevel(level);
        EXPECT_EQ(player().getHealth(), 1.0f) << "level " << level;
        if (graphics_->hudImages.size() > 4) {
            EXPECT_EQ(graphics_->getHudImage(4).right, 162) << "level " << level;
        }
        EXPECT_EQ(player().getWeapon(_PLAYER::Player::PISTOL)->ammo(), ammo);
    }
}

// A hand-edited level whose boss point is timed or would build several bosses: the level load
// drops that point, says so, and keeps the others.
TEST_F(LevelLoadTest, ABossPointThatWouldBuildSeveralBossesIsRefusedByTheLoad) {
    namespace fs = std::filesystem;
    const fs::path copy =
        fs::temp_directory_path() / ("skarnveil-boss-points-" + std::to_string(::getpid()));
    fs::remove_all(copy);
    fs::copy(SKARNVEIL_TEST_DATA "/level", copy, fs::copy_options::recursive);
    {
        std::ofstream level(copy / "Graphics" / "level2.level");
        std::ifstream original(copy / "Graphics" / "level1.level");
        std::string text((std::istreambuf_iterator<char>(original)),
                         std::istreambuf_iterator<char>());
        // The spawn section: the fixture's timed cyborg point, then three boss points.
        text = text.substr(0, text.rfind("spawn "));
        text += "spawn 800 300 0 1 2500 3\n"
                "spawn 900 300 0 5 2500 1\n" // timed
                "spawn 950 300 1 5 0 3\n"    // three bosses
                "spawn 1000 300 1 5 0 1\n"   // the one boss
                "_\n";
        level << text;
    }
    fs::copy_file(copy / "Graphics" / "level1.items", copy / "Graphics" / "level2.items");
    fs::current_path(copy);
    start();
    ::testing::internal::CaptureStderr();
    game.loadLevel(2);
    const std::string said = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(ai.spawnWindow.points.size(), 2u);
    EXPECT_EQ(ai.spawnWindow.points[0]->esType, 1);
    EXPECT_EQ(ai.spawnWindow.points[1]->x(), 1000);
    EXPECT_EQ(ai.spawnWindow.points[1]->spLimit, 1);
    EXPECT_NE(said.find("level2.level: spawn point 1 (the boss) is refused"), std::string::npos)
        << said;
    EXPECT_NE(said.find("level2.level: spawn point 2 (the boss) is refused"), std::string::npos)
        << said;
    fs::current_path(SKARNVEIL_TEST_DATA "/level");
    fs::remove_all(copy);
}
