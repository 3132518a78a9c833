#include <gtest/gtest.h>

#include <cmath>

#include "AI/Bullet.h"
#include "AI/MobileTurret.h"
#include "AI/WallTurret.h"
#include "AIWorld.h"

namespace {

using _AI::Enemy;
using _AI::MobileTurret;
using _AI::WallTurret;

class TurretTest : public aitest::AIWorld {
protected:
    // Holds copies, so a shot can still be checked after its sprite has left the game.
    struct Shot {
        Vector3 position;
        Vector3 velocity;
    };
    // The enemy shots made since the last call, which then leave the game.
    std::vector<Shot> newShots() {
        std::vector<Shot> shots;
        // Shots just fired are still pending and join mSprites only here; without this call the
        // loop would miss them. The second call, after the loop, carries out the removals.
        game.applySpriteChanges();
        for (_SPRITE::Sprite* s : game.mSprites) {
            if (&s->definition == &game.getSpriteDefinition(4) && !s->removed) {
                shots.push_back({s->position, s->velocity});
                game.removeSprite(s);
            }
        }
        game.applySpriteChanges();
        return shots;
    }
};

TEST_F(TurretTest, WallTurretFiresAlongPlusXBeforeItHasAimedThenAlongItsAim) {
    auto* turret = spawn<WallTurret>(400.0f, 100.0f);
    EXPECT_TRUE(turret->facingRight);
    advance(600.0);
    turret->think();
    auto shots = newShots();
    ASSERT_EQ(shots.size(), 1u);
    // The pivot is (27, 25) into the turret, at (427, 125), and the muzzle lies 48 px from it
    // along the aim: 427 + 48 = 475.
    EXPECT_EQ(shots[0].position, Vector3(400.0f + 27.0f + 48.0f, 125.0f, 0.0f));
    EXPECT_FLOAT_EQ(shots[0].velocity.x, 0.6666667f);
    EXPECT_FLOAT_EQ(shots[0].velocity.y, 0.0f);
    EXPECT_EQ(turret->getAnimation(), WallTurret::ANIM_FIRING);

    // The next frame it aims: the player's centre 300 px left and 400 px below the pivot.
    const Vector3 pivot(427.0f, 125.0f, 0.0f);
    // Taking off (16, 24), half the player's size, puts its centre rather than its corner at the
    // offset. The distance is 500, so the aim is (-0.6, 0.8), with y growing downward, and the
    // muzzle moves to (398.2, 163.4).
    player->position = pivot + Vector3(-300.0f, 400.0f, 0.0f) - Vector3(16.0f, 24.0f, 0.0f);
    advance(20.0);
    turret->think();
    EXPECT_EQ(turret->getState(), Enemy::STATE_TRACK);
    EXPECT_TRUE(newShots().empty());
    // With the 20 ms above, this makes exactly 500 ms since the first shot.
    advance(480.0);
    turret->think();
    shots = newShots();
    ASSERT_EQ(shots.size(), 1u) << "500 ms after the last shot";
    EXPECT_NEAR(shots[0].position.x, 427.0f - 48.0f * 0.6f, 1e-3f);
    EXPECT_NEAR(shots[0].position.y, 125.0f + 48.0f * 0.8f, 1e-3f);
    EXPECT_NEAR(shots[0].velocity.x, -0.6f * 0.6666667f, 1e-6f);
    EXPECT_NEAR(shots[0].velocity.y, 0.8f * 0.6666667f, 1e-6f);
    EXPECT_EQ(*turret->getDrawCenter(), Vector3(27.0f, 25.0f, 0.0f));
    turret->flip();
    EXPECT_TRUE(turret->facingRight) << "a wall turret never mirrors";
    EXPECT_FALSE(turret->isMirrored());
}

TEST_F(TurretTest, MobileTurretFiresWhereItLastFacedAtItsCadence) {
    physics.addBox(_PHYSICS::BoundingBox(1, -1000.0f, 300.0f, 3000.0f, 20.0f));
    physics.addBox(_PHYSICS::BoundingBox(0, 9000.0f, 0.0f, 10.0f, 10.0f));
    physics.resetWindow(640);
    auto* turret = spawn<MobileTurret>(300.0f, 252.0f);
    player->position = Vector3(600.0f, 252.0f, 0.0f);
    // Walks right toward the player and turns through the next gravity step.
    for (int i = 0; i < 3; ++i) {
        frame();
    }
    EXPECT_EQ(turret->getState(), Enemy::STATE_TRACK);
    EXPECT_GT(turret->velocity.x, 0.0f); // what the floor's friction leaves of its 0.3
    EXPECT_GT(turret->position.x, 300.0f);
    EXPECT_TRUE(turret->facingRight);
    newShots();

    // The player straight above, in range: it stands and fires to the right, the way it faced.
    struct Case {
        double frameMs;
        int frames;
        int shots;
    };
    // 20 ms frames: every 6th (120 ms); 60 frames a second: every 7th (116.7 ms).
    for (const Case c : {Case{20.0, 60, 10}, Case{1000.0 / 60.0, 70, 10}}) {
        int shots = 0;
        for (int f = 0; f < c.frames; ++f) {
            player->position = turret->position + Vector3(0.0f, -150.0f, 0.0f);
            player->stop();
            frame(c.frameMs);
            for (const Shot& b : newShots()) {
                ++shots;
                EXPECT_FLOAT_EQ(b.velocity.x, 0.6666667f);
                EXPECT_FLOAT_EQ(b.velocity.y, 0.0f);
                EXPECT_EQ(b.position.x, turret->position.x + 20.0f) << "the right-hand muzzle";
            }
        }
        EXPECT_EQ(turret->getState(), Enemy::STATE_ATTACK);
        EXPECT_EQ(turret->velocity.x, 0.0f);
        EXPECT_EQ(shots, c.shots) << c.frameMs;
    }
}

} // namespace
