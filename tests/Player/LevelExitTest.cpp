#include <gtest/gtest.h>

#include <filesystem>

#include "AI/Bullet.h"
#include "Item/Pickups.h"
#include "Player/PlayerFixture.h"
#include "Player/RangedWeapon.h"

namespace {

using playertest::PlayerWorld;

// Level 1 of the fixture ends at x 9350 with pickups and a hazard right at the exit; level 2
// holds one automatic pickup.
class LevelExitTest : public PlayerWorld {
protected:
    LevelExitTest() : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(SKARNVEIL_TEST_DATA "/player/exit");
    }
    ~LevelExitTest() override { std::filesystem::current_path(previous_); }

    std::filesystem::path previous_;
};

// The exit is taken inside the player's move, in the middle of the physics step; the load runs
// once the step is over, so no part of the step meets the new level's boxes, items or
// definitions half built, nor the old ones freed.
TEST_F(LevelExitTest, ExitTakenDuringAStepWithItemsShotsAndWeaponsLoadsAfterTheStep) {
    game.loadLevel(1);
    game.mSprites = {&player()};
    ASSERT_EQ(items.getItems().size(), 3u);
    player().giveWeapon(_PLAYER::Player::KIND_SPREAD_SHOT, 0);
    player().giveWeapon(_PLAYER::Player::KIND_EMP_GUN, 0);
    player().currentWeapon = 3;
    player().position = Vector3(9300, 351, 0);
    game.mRestartFrame = false;
    advance(400.0); // the new guns are ready

    // Shots in flight near the start point, where the player will be put back.
    SpriteDefinition& shotDefinition = game.getSpriteDefinition(3);
    for (int i = 0; i < 4; ++i) {
        game.addSprite(new _AI::Bullet(shotDefinition, 200.0f + 20.0f * i, 260.0f,
                                       Vector3(i % 2 == 0 ? 1.0f : -1.0f, 0.1f, 0)));
    }
    game.applySpriteChanges();

    int stepsToExit = 0;
    while (game.mLevel == 1 && stepsToExit < 60) {
        player().accelerateX(0.15f);
        advance(20.0);
        player().shoot(Vector3());
        game.mFrameTime = 20.0f;
        physics.step();
        EXPECT_EQ(game.mLevel, 1) << "nothing is loaded inside the step";
        const bool exitAsked = game.mPendingLevel == 2;
        game.applySpriteChanges();
        EXPECT_EQ(game.mLevel == 2, exitAsked);
        ++stepsToExit;
    }
    ASSERT_EQ(game.mLevel, 2);
    EXPECT_EQ(player().position, Vector3(300, 250, 0));
    EXPECT_EQ(player().health, 1.0f);
    EXPECT_TRUE(game.mRestartFrame);
    ASSERT_EQ(items.getItems().size(), 1u);
    EXPECT_NE(dynamic_cast<_ITEM::AutomaticPickup*>(items.getItems()[0]), nullptr);
    EXPECT_EQ(player().getWeapon(3)->ammo() % 5, 0);
    EXPECT_LT(player().getWeapon(3)->ammo(), 80) << "fired on the way, and took the pickup";

    // The new level goes on with the shots that survived and the weapons kept.
    std::size_t live = game.mSprites.size();
    EXPECT_GT(live, 1u) << "shots are not removed by a level load";
    for (int i = 0; i < 30; ++i) {
        advance(20.0);
        game.mFrameTime = 20.0f;
        physics.step();
        game.applySpriteChanges();
    }
    EXPECT_EQ(game.mLevel, 2);
    EXPECT_NEAR(player().position.y, 351.5f, 1.0f) << "standing on level 2's floor";
}

} // namespace
