// The weapons and the cyborgs of the real content pack: the fist's attack box, placed at the hand
// the fist is drawn in, reaches a cyborg the player is visibly punching, on either side; a gun's
// shots fly through the point the crosshair's centre is on.
#include <gtest/gtest.h>

#include <cmath>

#include "AI/AIWorld.h"
#include "AI/Cyborg.h"
#include "Player/RangedWeapon.h"
#include "Player/Weapon.h"

namespace {

class WeaponsInHandTest : public aitest::AIWorld {
protected:
    WeaponsInHandTest() {
        game.loadSpriteDefinitions(SKARNVEIL_GAME_FOLDER "/Graphics/level1.sprites");
        player->initWeapons(); // the fists of the real definitions
        physics.addBox(_PHYSICS::BoundingBox(1, 0, 310, 2000, 16)); // the floor both stand on
        physics.addBox(_PHYSICS::BoundingBox(0, 5000, 0, 10, 10));  // the list's unused last box
        physics.resetWindow(640);
    }

    // Punches once straight ahead and plays the swing out; the cyborg stands where it was put
    // (no AI step), so only the reach decides. (Aimed at, a cyborg behind would turn the player.)
    float punch(_AI::Cyborg& cyborg) {
        advance(600.0); // the fists are ready 500 ms after they were made
        const Vector3 target(player->isFacingRight() ? 640.0f : 0.0f, 270.0f, 0.0f);
        player->aim(target);
        player->shoot(target);
        for (int i = 0; i < 12; ++i) {
            advance(FRAME_MS);
            game.mFrameTime = static_cast<float>(FRAME_MS);
            physics.step();
            game.applySpriteChanges();
            player->advance();
            cyborg.stop();
            cyborg.position = placedAt;
        }
        return cyborg.getHealth();
    }

    Vector3 placedAt;
};

TEST_F(WeaponsInHandTest, FistsAndKatanaReachACyborgInFrontAndNoneBehindOrFarOff) {
    // dx: the cyborg's position from the player's; a cyborg (64 wide) at px - 61 stands as far in
    // front of a player (48 wide) facing left as one at px + 45 in front of one facing right.
    const struct {
        const char* what;
        bool facingRight;
        float dx;
        bool hurt;
    } cases[] = {
        {"45 px in front, facing right", true, 45.0f, true},
        {"41 px in front, facing right", true, 41.0f, true},
        {"47 px in front (the cyborg's reach), facing right", true, 47.0f, true},
        {"45 px in front, facing left", false, -61.0f, true},
        {"47 px in front, facing left", false, -63.0f, true},
        {"behind a player facing right", true, -61.0f, false},
        {"behind a player facing left", false, 45.0f, false},
        {"100 px in front", true, 100.0f, false},
    };
    for (const bool katana : {false, true}) {
        if (katana) {
            player->equipKatana();
        }
        for (const auto& c : cases) {
            player->position = Vector3(300.0f, 250.0f, 0.0f);
            player->stop();
            if (player->isFacingRight() != c.facingRight) {
                player->flip();
            }
            placedAt = Vector3(300.0f + c.dx, 246.0f, 0.0f);
            auto* cyborg = spawn<_AI::Cyborg>(placedAt.x, placedAt.y);
            const float health = punch(*cyborg);
            EXPECT_EQ(health < _AI::Cyborg::HEALTH, c.hurt)
                << (katana ? "katana, " : "fists, ") << c.what << ": health " << health;
            ai.removeEnemy(cyborg);
            ai.update();
            game.applySpriteChanges();
        }
    }
}

// The weapon's box lies where its picture is: both turn and mirror about the hand.
TEST_F(WeaponsInHandTest, TheFistsBoxCoversTheFistDrawnAtFullReachOnBothSides) {
    for (const bool right : {true, false}) {
        if (player->isFacingRight() != right) {
            player->flip();
        }
        player->position = Vector3(300.0f, 250.0f, 0.0f);
        player->aim(Vector3(right ? 600.0f : 0.0f, 270.0f, 0.0f));
        _PLAYER::Weapon& fist = *player->getCurrentWeapon();
        fist.placeAt(player->position + *_PLAYER::activeHand);
        advance(600.0);
        player->shoot(Vector3());
        const auto* boxes = fist.getCollisionBoxes();
        ASSERT_NE(boxes, nullptr);
        ASSERT_EQ(boxes->size(), 1u);
        const _PHYSICS::BoundingBox placed = physics.placeBox((*boxes)[0], fist);
        const float hand = fist.position.x + fist.drawCenter.x; // the glove's pixel column
        if (right) {
            EXPECT_GT(placed.left(), hand) << "the box is ahead of the hand";
            EXPECT_GE(placed.right() - player->position.x, 70.0f) << "reaches well past the body";
        } else {
            EXPECT_LT(placed.right(), hand) << "the box is ahead of the hand, to the left";
            EXPECT_LE(placed.left() - player->position.x, 48.0f - 70.0f);
        }
    }
}

// The line a shot flies along passes through the crosshair's centre, wherever it is around the
// player, for each gun, facing either way (an aim limit only bounds how far a gun turns).
TEST_F(WeaponsInHandTest, ShotsFlyThroughTheCrosshairsCentre) {
    player->giveWeapon(_PLAYER::Player::KIND_SPREAD_SHOT, 0);
    const struct {
        int slot;
        float aimLimit; // horizontal share of the aim the gun keeps at least
    } guns[] = {{_PLAYER::Player::PISTOL, 0.0f}, {_PLAYER::Player::SPREAD_SHOT, 1.0f}};
    const Vector3 targets[] = {{600, 250, 0}, {600, 120, 0}, {500, 420, 0}, {10, 300, 0},
                               {40, 60, 0},   {420, 30, 0},  {180, 200, 0}};
    for (const auto& gun : guns) {
        player->cycleWeapon(gun.slot - player->currentWeapon);
        ASSERT_EQ(player->currentWeapon, gun.slot);
        auto& weapon = static_cast<_PLAYER::RangedWeapon&>(*player->getCurrentWeapon());
        for (const Vector3& target : targets) {
            player->position = Vector3(300.0f, 250.0f, 0.0f);
            player->setAnimation(_PLAYER::Player::ANIM_STANDING);
            player->aim(target); // the camera is at (0, 0): screen and world agree
            const auto shot = weapon.computeShot(target);
            const Vector3 to = target - shot.spawnPoint;
            const Vector3 d = normalize2D(shot.direction);
            const float across = std::fabs(to.x * d.y - to.y * d.x);
            const float along = to.x * d.x + to.y * d.y;
            const float horizontal = std::fabs(to.x) / length2D(to);
            if (horizontal >= gun.aimLimit) {
                EXPECT_LT(across, 1.0f) << gun.slot << " at " << target.x << ", " << target.y;
                EXPECT_GT(along, 0.0f) << "toward it, not away";
            }
        }
    }
}

} // namespace
