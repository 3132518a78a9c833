/*
 * Tests the player's rules by calling its methods and contact handlers directly, mostly without a
 * physics step, so that each case sets exactly the state it needs. Many tests run a table of cases
 * on one player, and what a case leaves behind (facing, jump count, pending timer tasks) reaches
 * the next one unless it is reset. Time passes only through the fixture's advance, which also runs
 * the tasks that close the wall jump window and charge the EMP gun. The player starts facing right
 * with weapons in slots 0 and 1 and slot 0 selected.
 */
#include <gtest/gtest.h>

#include <climits>

#include "Physics/CollisionResult.h"
#include "Player/MeleeWeapons.h"
#include "Player/PlayerFixture.h"
#include "Player/RangedWeapon.h"

namespace {

using _PLAYER::Player;
using playertest::PlayerWorld;

class PlayerTest : public PlayerWorld {
protected:
    // Hands the floor handler an empty contact, which is enough to stop the fall, clear the jump
    // count and mark the player as standing.
    void land() {
        CollisionResult floor;
        player().onType1(floor);
    }
    // Opens the wall jump window or, while it is open, starts its 50 ms again.
    void touchWall() {
        CollisionResult wall;
        player().onType0(wall);
    }
    // The health bar is drawn by moving the right edge of its image: 162 is full, 81 is half.
    int fillHudBar() { return graphics().getHudImage(4).right; }
};

// Whatever the step and the start, the search ends, on a filled slot.
TEST_F(PlayerTest, CycleWeaponWithStartingWeaponsAlwaysEndsOnAFilledSlot) {
    // Only slots 0 and 1 are filled, so larger steps land in gaps or past the ends. From slot 1, a
    // step of 1 meets the empty slots above, wraps round and stops at 0.
    const struct {
        int from, step, expected;
    } cases[] = {
        {0, -360, 0}, {0, -3, 1}, {0, -1, 1}, {0, 1, 1}, {0, 7, 1},
        {1, -360, 1}, {1, -3, 1}, {1, -1, 0}, {1, 1, 0}, {1, 7, 0},
    };
    for (const auto& c : cases) {
        player().currentWeapon = c.from;
        player().cycleWeapon(c.step);
        EXPECT_EQ(player().currentWeapon, c.expected) << "from " << c.from << " by " << c.step;
    }
    // From a slot that is empty (never reached in play): still ends on slot 0 or 1.
    for (int from = 2; from < Player::WEAPON_SLOTS; ++from) {
        // The two extremes guard the arithmetic: 2 + INT_MAX doesn't fit in an int, and neither
        // does INT_MIN with its sign turned.
        for (int step : {-360, -3, -1, 1, 7, INT_MIN, INT_MAX}) {
            player().currentWeapon = from;
            player().cycleWeapon(step);
            const int now = player().currentWeapon;
            EXPECT_TRUE(now == 0 || now == 1) << "from " << from << " by " << step;
        }
    }
}

TEST_F(PlayerTest, CycleWeaponSkipsGapsWrapsAndTurnsTheWeaponToThePlayersFacing) {
    // Fills slot 4 and leaves 2, 3 and 5 empty, so going up from 1 skips two gaps, and going on
    // from 4 skips one more and wraps to 0.
    player().giveWeapon(Player::KIND_EMP_GUN, 0);
    player().currentWeapon = 1;
    player().cycleWeapon(1);
    EXPECT_EQ(player().currentWeapon, 4);
    player().cycleWeapon(1);
    EXPECT_EQ(player().currentWeapon, 0);
    player().cycleWeapon(-1);
    EXPECT_EQ(player().currentWeapon, 4);

    // A flip turns only the weapon in hand. The others catch up when they are selected, which is
    // why cycling has to set the facing too.
    player().flip(); // now facing left, with the EMP gun
    ASSERT_FALSE(player().isFacingRight());
    EXPECT_FALSE(player().getWeapon(4)->isFacingRight());
    EXPECT_TRUE(player().getWeapon(1)->isFacingRight()) << "a weapon put away keeps its pose";
    player().cycleWeapon(-3); // 4 - 3 = 1: the pistol
    EXPECT_EQ(player().currentWeapon, 1);
    EXPECT_FALSE(player().getWeapon(1)->isFacingRight());
}

TEST_F(PlayerTest, GiveWeaponBuildsANewGunOrAddsAmmunition) {
    auto* pistol = static_cast<_PLAYER::RangedWeapon*>(player().getWeapon(1));
    pistol->ammoCount = 3;
    player().giveWeapon(Player::KIND_PISTOL, 50);
    EXPECT_EQ(player().getWeapon(1)->ammo(), 53);

    // The slot must be nulled after the delete, because giveWeapon tells a new gun from a refill
    // by whether the slot is filled. Slot 0 is the one in hand, so the deleted gun is not in use.
    delete player().weapons[1];
    player().weapons[1] = nullptr;
    player().giveWeapon(Player::KIND_PISTOL, 50);
    ASSERT_NE(player().getWeapon(1), nullptr);
    EXPECT_EQ(player().getWeapon(1)->ammo(), 20) << "its own starting ammunition, not 70";

    // The first call builds the gun with its own 20 rounds and ignores the 60; the second finds
    // the slot filled and adds them, 20 + 60 = 80.
    player().giveWeapon(Player::KIND_SPREAD_SHOT, 60);
    EXPECT_EQ(player().getWeapon(3)->ammo(), 20);
    player().giveWeapon(Player::KIND_SPREAD_SHOT, 60);
    EXPECT_EQ(player().getWeapon(3)->ammo(), 80);

    player().giveWeapon(Player::KIND_EMP_GUN, 0);
    _PLAYER::Weapon* emp = player().getWeapon(4);
    player().giveWeapon(Player::KIND_EMP_GUN, 30);
    EXPECT_EQ(player().getWeapon(4), emp);
    EXPECT_EQ(emp->ammo(), 1) << "the EMP gun takes no ammunition";

    player().giveWeapon(Player::KIND_KATANA, 5);
    EXPECT_NE(dynamic_cast<_PLAYER::Katana*>(player().getWeapon(5)), nullptr);
    // An unknown kind is accepted without effect on the selection.
    player().giveWeapon(99, 5);
    EXPECT_EQ(player().currentWeapon, 0) << "a given weapon is not selected";
}

TEST_F(PlayerTest, EquipKatanaSelectsItFacingLikeThePlayer) {
    player().flip();
    // Unlike giveWeapon, this also selects the weapon. A new weapon knows nothing of the earlier
    // flip, so it has to be turned to the player's side on the way into the hand.
    player().equipKatana();
    EXPECT_EQ(player().currentWeapon, 5);
    EXPECT_FALSE(player().getCurrentWeapon()->isFacingRight());
    player().flip();
    EXPECT_TRUE(player().getCurrentWeapon()->isFacingRight());
}

TEST_F(PlayerTest, TwoJumpsFromTheGroundThenNoneUntilLanding) {
    const struct {
        bool god;
        int accepted;
    } cases[] = {{false, 2}, {true, 5}};
    for (const auto& c : cases) {
        player().godMode = c.god;
        land();
        int accepted = 0;
        for (int press = 0; press < 5; ++press) {
            // Cleared before each press, so that finding the jump speed afterwards proves this
            // press was accepted and is not left over from the one before.
            player().velocity.y = 0.0f;
            player().jump(Player::JUMP_SPEED);
            accepted += player().velocity.y == Player::JUMP_SPEED ? 1 : 0;
        }
        EXPECT_EQ(accepted, c.accepted) << "god " << c.god;
        EXPECT_EQ(player().getAnimation(), Player::ANIM_JUMPING);
    }
    // The god mode case went past two jumps, so the limit and the count are put back before the
    // count itself is checked.
    player().godMode = false;
    land();
    EXPECT_EQ(player().jumpCount, 0);
    player().jump(Player::JUMP_SPEED);
    player().jump(Player::JUMP_SPEED);
    EXPECT_EQ(player().jumpCount, 2);
}

// The window lasts 50 ms after the last wall contact; a wall jump keeps the jump count.
TEST_F(PlayerTest, WallJumpWithinTheWindowOnlyAndNeverFromStanding) {
    const struct {
        double after;
        bool wallJump;
    } cases[] = {{0.0, true}, {40.0, true}, {60.0, false}};
    for (const auto& c : cases) {
        land();
        player().jump(Player::JUMP_SPEED); // airborne, one jump used
        // Moving right means the wall is on the right, so a wall jump must push left. The fall
        // speed differs from both jump speeds, so the check can't pass on an old value.
        player().velocity = Vector3(0.3f, -0.2f, 0.0f);
        touchWall();
        advance(c.after);
        player().jump(Player::JUMP_SPEED);
        if (c.wallJump) {
            EXPECT_EQ(player().velocity.x, -Player::WALL_JUMP_PUSH) << c.after;
            EXPECT_EQ(player().velocity.y, Player::WALL_JUMP_SPEED) << c.after;
            EXPECT_EQ(player().jumpCount, 1) << c.after;
        } else {
            EXPECT_EQ(player().velocity.x, 0.3f) << c.after;
            EXPECT_EQ(player().velocity.y, Player::JUMP_SPEED) << c.after;
            EXPECT_EQ(player().jumpCount, 2) << c.after;
        }
        EXPECT_FALSE(player().wallJumpWindow);
        // Goes well past the 50 ms, so no timing from this window reaches into the next case.
        advance(100.0);
    }

    // Landing comes first and no jump follows it, so the player still counts as standing when the
    // wall is touched, and the open window must not be used.
    land();
    touchWall();
    player().velocity.x = 0.3f;
    player().jump(Player::JUMP_SPEED);
    EXPECT_EQ(player().velocity.x, 0.3f) << "from standing the jump is an ordinary one";
    EXPECT_EQ(player().jumpCount, 1);
}

// Once its task has run or was removed, the player forgets the slot: a later wall contact
// must not remove the task that holds that slot by then.
TEST_F(PlayerTest, WallContactNeverRemovesAnotherTaskInTheOldSlot) {
    touchWall();
    const int slot = player().wallJumpTask;
    ASSERT_GE(slot, 0);
    // Past the 50 ms: the task has run, and its slot is free for the next task that is added.
    advance(60.0);
    EXPECT_FALSE(player().wallJumpWindow);
    EXPECT_EQ(player().wallJumpTask, -1);

    player().giveWeapon(Player::KIND_EMP_GUN, 0);
    player().currentWeapon = 4;
    auto* emp = static_cast<_PLAYER::EmpGun*>(player().getCurrentWeapon());
    // Lets the new gun become ready; a refused shot would start no charge and leave the slot
    // empty.
    advance(400.0);
    player().shoot(Vector3());
    ASSERT_EQ(emp->chargeState, _PLAYER::EmpGun::CHARGING);
    // Without this the test would prove nothing: the wall contact below can only do harm if the
    // charge really sits in the slot the player once held.
    ASSERT_NE(timer().taskAt(slot), nullptr) << "the charge took the freed slot";
    touchWall();
    EXPECT_EQ(emp->chargeState, _PLAYER::EmpGun::CHARGING) << "the charge is still pending";
    advance(900.0);
    EXPECT_EQ(emp->chargeState, _PLAYER::EmpGun::CHARGED);

    // A level load removes every task: the window closes and the slot is forgotten as well.
    touchWall();
    // Removal has to reach the player as running the task does. Otherwise the window would stay
    // open with no task left to close it.
    timer().removeAllTasks();
    EXPECT_FALSE(player().wallJumpWindow);
    EXPECT_EQ(player().wallJumpTask, -1);
}

TEST_F(PlayerTest, ChangeHealthLimitsFillsTheBarAndEndsTheGameOnce) {
    // 10 points are 0.10, so 0.95 would become 1.05 and is cut to 1.0. The two blows of 50 then
    // take it to 0.5 and to 0.
    player().health = 0.95f;
    player().changeHealth(10.0f);
    EXPECT_EQ(player().health, 1.0f);
    EXPECT_EQ(fillHudBar(), 162);
    player().changeHealth(-50.0f);
    EXPECT_EQ(fillHudBar(), 81);
    EXPECT_EQ(game.mState, Game::STATE_PLAYING);
    player().changeHealth(-50.0f);
    EXPECT_EQ(game.mState, Game::STATE_GAME_OVER);
    EXPECT_LE(player().health, 0.0f);
    EXPECT_EQ(player().position, Vector3(300, 250, 0)) << "no death animation, no removal";

    player().restoreHealth();
    player().godMode = true;
    player().changeHealth(-1.0f);
    EXPECT_EQ(player().health, 1.0f);
}

TEST_F(PlayerTest, LevelExitsAreAskedForPastTheEndOfLevelsOneAndTwo) {
    // The limit itself is still inside the level: 9350 asks for nothing, 9350.1 asks for level 2.
    // The last row lies past level 1's end but inside level 2, so the limit must follow the level;
    // level 3 has no exit.
    const struct {
        int level;
        float x;
        int next;
    } cases[] = {
        {1, 9350.0f, 0}, {1, 9350.1f, 2},  {2, 9600.0f, 0},
        {2, 9600.1f, 3}, {3, 50000.0f, 0}, {2, 9400.0f, 0},
    };
    game.mFrameTime = 16.0f;
    for (const auto& c : cases) {
        game.mLevel = c.level;
        game.mPendingLevel = 0;
        player().position = Vector3(c.x, 250.0f, 0.0f);
        // With no velocity the move leaves x where the case put it, so the limit is tested at
        // exactly that value.
        player().velocity = Vector3();
        player().move(0.2f);
        EXPECT_EQ(game.mPendingLevel, c.next) << c.level << " at " << c.x;
        EXPECT_EQ(player().getCurrentWeapon()->position, player().position + *_PLAYER::activeHand)
            << "the weapon is placed at the hand";
    }
    // The fixture's teardown applies the queued sprite changes, and a pending level is loaded
    // there, so none may be left over.
    game.mPendingLevel = 0;
}

// While the camera is locked an axis that would leave the screen is not moved; the velocity is
// kept.
TEST_F(PlayerTest, MovesWithinTheScreenWhileTheCameraIsLocked) {
    graphics().lockCamera(0);
    // A move covers velocity times frame time times the factor passed in: 0.3 * 50 * 0.2 = 3
    // units. The player is 32 by 48, so from x 607 the right edge would reach 642, and from y 431
    // the bottom would reach 482. In that last case x still moves by 2, as each axis is judged
    // alone.
    game.mFrameTime = 50.0f;
    const struct {
        Vector3 at, velocity, expected;
    } cases[] = {
        {{100, 100, 0}, {0.3f, 0.2f, 0}, {103, 102, 0}},
        {{607, 100, 0}, {0.3f, 0.0f, 0}, {607, 100, 0}}, // would pass x 640
        {{1, 100, 0}, {-0.3f, 0.0f, 0}, {1, 100, 0}},    // would pass x 0
        {{100, 431, 0}, {0.2f, 0.3f, 0}, {102, 431, 0}}, // would pass y 480
        {{100, 2, 0}, {0.0f, -0.3f, 0}, {100, 2, 0}},    // would pass y 0
    };
    for (const auto& c : cases) {
        player().position = c.at;
        player().velocity = c.velocity;
        player().move(0.2f);
        EXPECT_NEAR(player().position.x, c.expected.x, 1e-4) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(player().position.y, c.expected.y, 1e-4) << c.at.x << "," << c.at.y;
        EXPECT_EQ(player().velocity, c.velocity);
    }
    graphics().unlockCamera();
}

TEST_F(PlayerTest, AimFlipsAStandingPlayerTowardTheCursorAndTurnsTheWeapon) {
    player().position = Vector3(300, 250, 0);
    player().aim(Vector3(100, 250, 0)); // to the left
    EXPECT_FALSE(player().isFacingRight());
    EXPECT_FALSE(player().getCurrentWeapon()->isFacingRight());
    player().aim(Vector3(500, 250, 0));
    EXPECT_TRUE(player().isFacingRight());

    // The cursor is on the left again, where it turned the standing player before, so the
    // animation is the only thing that differs.
    player().setAnimation(Player::ANIM_RUNNING);
    player().aim(Vector3(100, 250, 0));
    EXPECT_TRUE(player().isFacingRight()) << "only a standing player turns to aim";
}

// The weapon is in the front hand, standing too: the hand of the side the player faces.
TEST_F(PlayerTest, LandingChoosesStandingOrRunningAndTheHand) {
    const struct {
        float vx;
        int animation;
        const Vector3* hand;
    } cases[] = {
        {0.0f, Player::ANIM_STANDING, &handRight},
        {0.04f, Player::ANIM_STANDING, &handRight},
        {0.3f, Player::ANIM_RUNNING, &handRight},
        {-0.3f, Player::ANIM_RUNNING, &handLeft}, // turns to run left
        {-0.04f, Player::ANIM_STANDING, &handLeft},
        {0.0f, Player::ANIM_STANDING, &handLeft},
    };
    // The order of the rows matters, since the facing carries over. The first three face right;
    // the run at -0.3 turns the player left, and the last row expects the left hand at zero speed
    // only because of that. The fixture starts with the left hand active, so the first row also
    // shows that landing changes it.
    for (const auto& c : cases) {
        player().velocity = Vector3(c.vx, 0.5f, 0.0f);
        player().jumpCount = 2;
        land();
        EXPECT_EQ(player().getAnimation(), c.animation) << c.vx;
        EXPECT_EQ(_PLAYER::activeHand, c.hand) << c.vx;
        EXPECT_EQ(player().jumpCount, 0);
        EXPECT_EQ(player().velocity.y, 0.0f);
        EXPECT_EQ(player().moveFlags & Player::MOVE_STANDING, Player::MOVE_STANDING);
    }
}

TEST_F(PlayerTest, DamageHandlersTakeTheirAmounts) {
    using Handler = void (Player::*)(CollisionResult&);
    // Amounts are hundredths of full health, so 2.0 leaves 0.98 and 0.05 leaves 0.9995.
    const struct {
        Handler handler;
        float amount;
    } cases[] = {
        {&Player::onType7, 1.0f},   {&Player::onType24, 0.05f}, {&Player::onType25, 1.0f},
        {&Player::onType29, 2.0f},  {&Player::onType30, 1.5f},  {&Player::onType31, 0.25f},
        {&Player::onType36, 0.15f}, {&Player::onType37, 0.25f},
    };
    for (const auto& c : cases) {
        // Refilled for each handler, so the losses don't add up and each is measured from full
        // health.
        player().health = 1.0f;
        CollisionResult contact;
        (player().*c.handler)(contact);
        EXPECT_FLOAT_EQ(player().health, 1.0f - c.amount / 100.0f) << c.amount;
    }
}

} // namespace
