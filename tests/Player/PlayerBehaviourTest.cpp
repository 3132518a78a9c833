#include <gtest/gtest.h>

#include <memory>

#include "Item/Pickups.h"
#include "Physics/CollisionResult.h"
#include "Platform/Audio.h"
#include "Player/MeleeWeapons.h"
#include "Player/PlayerFixture.h"
#include "Player/RangedWeapon.h"
#include "Sound/SoundCatalogue.h"
#include "Sound/WavFixture.h"
#include "support/TempFolder.h"

namespace {

using _PLAYER::Player;
using playertest::PlayerWorld;

class PlayerBehaviourTest : public PlayerWorld {
protected:
    void touchWall() {
        CollisionResult wall;
        player().onType0(wall);
    }
    void land() {
        CollisionResult floor;
        player().onType1(floor);
    }
    // Jumps once from the floor, so that the next jump may be a wall jump.
    void takeOff() {
        land();
        player().jump(Player::JUMP_SPEED);
        player().velocity = Vector3(0.3f, 0.1f, 0.0f); // pressing into a wall on the right
    }
    bool wallJumped() const {
        return player_->velocity.x == -Player::WALL_JUMP_PUSH &&
               player_->velocity.y == Player::WALL_JUMP_SPEED;
    }
};

// Sliding down a wall touches it on every step: the window stays open as long as the contact
// lasts, however long that is, and closes 50 ms after the last touch.
TEST_F(PlayerBehaviourTest, ContinuousWallContactKeepsTheWallJumpOpen) {
    const struct {
        double slideMs, afterMs;
        bool wallJump;
    } cases[] = {
        {200.0, 0.0, true},  {200.0, 40.0, true},  {200.0, 60.0, false},
        {230.0, 40.0, true}, {1000.0, 45.0, true}, {1000.0, 55.0, false},
    };
    for (const auto& c : cases) {
        takeOff();
        for (double t = 0.0; t < c.slideMs; t += 1000.0 / 60.0) {
            touchWall();
            advance(1000.0 / 60.0);
        }
        touchWall();
        advance(c.afterMs);
        player().jump(Player::JUMP_SPEED);
        EXPECT_EQ(wallJumped(), c.wallJump)
            << "after " << c.slideMs << " ms on the wall and " << c.afterMs << " ms off it";
        advance(100.0);
    }
}

// The guns play their shot sounds: the pistol "pistol" (22), the automatic "assault rifle
// fire" (23), each only its own, and a refused shot none.
TEST_F(PlayerBehaviourTest, PistolAndAutomaticPlayTheirShotSounds) {
    const testsupport::TempFolder folder;
    for (int id : {22, 23}) {
        wav::write(folder / _SOUND::CATALOGUE[id].path, wav::pcmMs({}, 100));
    }
    SoundManager sounds(Platform::Audio::openManual(), folder.path().string());
    game.mSoundManager = &sounds;
    player().giveWeapon(Player::KIND_AUTOMATIC, 0);
    advance(300.0);
    const struct {
        int slot, sound, other;
    } cases[] = {{Player::PISTOL, 22, 23}, {Player::AUTOMATIC, 23, 22}};
    for (const auto& c : cases) {
        player().currentWeapon = c.slot;
        player().shoot(Vector3());
        EXPECT_TRUE(sounds.isPlaying(c.sound)) << "slot " << c.slot;
        EXPECT_FALSE(sounds.isPlaying(c.other)) << "slot " << c.slot;
        sounds.advance(200.0); // played out
        EXPECT_FALSE(sounds.isPlaying(c.sound));
        player().shoot(Vector3()); // within the cooldown: refused
        EXPECT_FALSE(sounds.isPlaying(c.sound)) << "a refused shot is silent, slot " << c.slot;
    }
    game.mSoundManager = &sound;
}

// The weapon is held in the front hand: a turn takes the hand of the new facing, whatever the
// move flags and the velocity, so a weapon is never drawn on the player's back.
TEST_F(PlayerBehaviourTest, TurningSwitchesTheHandToTheNewFacing) {
    const struct {
        int flags;
        float vx;
    } cases[] = {
        {Player::MOVE_RESET, -0.3f},
        {Player::MOVE_RESET, 0.3f},
        {Player::MOVE_RESET, 0.0f},
        {Player::MOVE_RESET | Player::MOVE_STANDING, -0.1f},
        {Player::MOVE_STANDING, -0.3f},
        {0, 0.3f},
    };
    for (const auto& c : cases) {
        for (const bool right : {true, false}) {
            _PLAYER::activeHand = right ? &handRight : &handLeft;
            if (player().isFacingRight() != right) {
                player().flip();
            }
            player().moveFlags = c.flags;
            player().velocity = Vector3(c.vx, 0.0f, 0.0f);
            player().flip();
            EXPECT_EQ(_PLAYER::activeHand, player().isFacingRight() ? &handRight : &handLeft)
                << "flags " << c.flags << ", vx " << c.vx;
            EXPECT_EQ(player().getCurrentWeapon()->isFacingRight(), player().isFacingRight());
        }
    }
}

// A jump takes the hand of the way the player faces.
TEST_F(PlayerBehaviourTest, AJumpTakesTheHandOfTheFacing) {
    for (const bool right : {true, false, true}) {
        if (player().isFacingRight() != right) {
            player().flip();
        }
        _PLAYER::activeHand = right ? &handLeft : &handRight;
        land();
        player().jump(Player::JUMP_SPEED);
        EXPECT_EQ(_PLAYER::activeHand, right ? &handRight : &handLeft) << "facing right " << right;
    }
}

// Every gun shows its attack animation when a shot leaves, from its first frame even when the
// last shot's recoil is still playing; the player's animation step runs the weapon's too.
TEST_F(PlayerBehaviourTest, AShotStartsTheGunsAttackAnimationFromItsFirstFrame) {
    player().giveWeapon(Player::KIND_AUTOMATIC, 0);
    player().giveWeapon(Player::KIND_SPREAD_SHOT, 0);
    advance(400.0);
    for (int slot : {Player::PISTOL, Player::AUTOMATIC, Player::SPREAD_SHOT}) {
        player().currentWeapon = slot;
        _PLAYER::Weapon& gun = *player().getCurrentWeapon();
        ASSERT_EQ(gun.getAnimation(), 0) << "slot " << slot;
        player().shoot(Vector3());
        EXPECT_EQ(gun.getAnimation(), 1) << "slot " << slot;
        EXPECT_EQ(gun.getFrame(), 0);
        advance(150.0);
        player().advance();
        ASSERT_EQ(gun.getFrame(), 1) << "the player's step advances the weapon, slot " << slot;
        advance(200.0); // past every cooldown, the recoil not yet reset
        player().shoot(Vector3());
        EXPECT_EQ(gun.getAnimation(), 1);
        EXPECT_EQ(gun.getFrame(), 0) << "the next shot's recoil starts over, slot " << slot;
        gun.setAnimation(0);
    }
}

// An automatic pickup taken while holding the automatic adds 80 rounds.
TEST_F(PlayerBehaviourTest, AutomaticPickupTopsUpAnAutomaticHeld) {
    const _GRAPHICS::Image picture{0, 0, 16, 16, nullptr};
    auto pickup = [&] {
        return _ITEM::AutomaticPickup(_ITEM::Item(playertest::BoundingBox(13, 0, 0, 16, 16),
                                                  _GRAPHICS::Tile(0, 0, &picture)));
    };
    auto touch = [&](_ITEM::Item& item) {
        CollisionResult contact;
        playertest::BoundingBox body(3, 0, 0, 16, 16);
        item.box().overlapsBox(body, contact, &player(), &item);
        contact.dispatch();
    };
    auto first = pickup();
    touch(first);
    ASSERT_NE(player().getWeapon(Player::AUTOMATIC), nullptr);
    auto* automatic = static_cast<_PLAYER::RangedWeapon*>(player().getWeapon(Player::AUTOMATIC));
    automatic->ammoCount = 7;
    auto second = pickup();
    touch(second);
    EXPECT_EQ(automatic->ammo(), 87);
    EXPECT_EQ(player().getWeapon(Player::AUTOMATIC), automatic) << "the same gun, topped up";
    EXPECT_FALSE(second.isVisible());
}

} // namespace
