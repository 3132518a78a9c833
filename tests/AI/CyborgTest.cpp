#include <gtest/gtest.h>

#include "AI/Cyborg.h"
#include "AI/MobileTurret.h"
#include "AIWorld.h"

namespace {

using _AI::Cyborg;
using _AI::Enemy;

class CyborgTest : public aitest::AIWorld {};

// Its reach of 47 px is in the enemies' reach table; this is the level it must share with the
// player too.
TEST_F(CyborgTest, StartsWalkingLeftAndReachesOnlyAPlayerOnItsLevel) {
    auto* cyborg = spawn<Cyborg>(300.0f, 250.0f);
    EXPECT_FALSE(cyborg->facingRight);
    EXPECT_FLOAT_EQ(cyborg->velocity.x, -1.0f / 6.0f);
    struct Case {
        float dx, dy;
        int state;
        float vx;
        int animation;
    };
    const Case cases[] = {
        // Above or below by more than the saw sweeps, the player is out of reach: the cyborg
        // walks on toward it (into the pit, off the ledge) or, right under it, stands.
        {0.0f, -47.0f, Enemy::STATE_TRACK, 0.0f, Cyborg::ANIM_STANDING}, // straight above
        {0.0f, -60.0f, Enemy::STATE_TRACK, 0.0f, Cyborg::ANIM_STANDING}, // above, out of reach
        {30.0f, 36.0f, Enemy::STATE_TRACK, 0.3f, Cyborg::ANIM_WALKING},  // 46.9 px, in a pit
        {40.0f, 24.0f, Enemy::STATE_ATTACK, 0.0f, Cyborg::ANIM_WALKING}, // 46.6 px, a step up
    };
    for (const Case& c : cases) {
        cyborg->setAnimation(Cyborg::ANIM_STANDING);
        player->position = cyborg->position + Vector3(c.dx, c.dy, 0.0f);
        if (c.dx == 0.0f && c.dy == -60.0f) {
            cyborg->setAnimation(Cyborg::ANIM_WALKING);
        }
        cyborg->think();
        EXPECT_EQ(cyborg->getState(), c.state) << c.dx << "," << c.dy;
        EXPECT_FLOAT_EQ(cyborg->velocity.x, c.vx) << c.dx << "," << c.dy;
        if (c.state == Enemy::STATE_TRACK) {
            EXPECT_EQ(cyborg->getAnimation(), c.animation) << c.dx << "," << c.dy;
        }
    }
}

TEST_F(CyborgTest, SwingsOnlyAfterMoreThan1300MillisecondsAndKeepsTheSwingRunning) {
    auto* cyborg = spawn<Cyborg>(300.0f, 250.0f);
    player->position = cyborg->position + Vector3(20.0f, 0.0f, 0.0f);
    cyborg->setAnimation(Cyborg::ANIM_WALKING);
    advance(1300.0);
    cyborg->think();
    EXPECT_EQ(cyborg->getState(), Enemy::STATE_ATTACK);
    EXPECT_EQ(cyborg->getAnimation(), Cyborg::ANIM_WALKING) << "exactly 1300 ms: no swing yet";
    advance(1.0);
    cyborg->think();
    EXPECT_EQ(cyborg->getAnimation(), Cyborg::ANIM_SWING);
    // The swing loops on: the cadence only restarts the stopwatch.
    advance(700.0);
    cyborg->advance();
    const int frame = cyborg->getFrame();
    cyborg->think();
    EXPECT_EQ(cyborg->getAnimation(), Cyborg::ANIM_SWING);
    EXPECT_EQ(cyborg->getFrame(), frame);
    EXPECT_EQ(cyborg->getState(), Enemy::STATE_ATTACK);
    // Out of reach again: back to walking.
    player->position = cyborg->position + Vector3(100.0f, 0.0f, 0.0f);
    cyborg->think();
    EXPECT_EQ(cyborg->getState(), Enemy::STATE_TRACK);
    EXPECT_EQ(cyborg->getAnimation(), Cyborg::ANIM_WALKING);
}

// A cyborg the player walks through turns round and swings at the player, not at the air.
TEST_F(CyborgTest, TurnsToFaceThePlayerItFights) {
    auto* cyborg = spawn<Cyborg>(300.0f, 250.0f);
    const struct {
        float dx;
        bool facesRight;
    } cases[] = {{30.0f, true}, {-30.0f, false}, {20.0f, true}, {-10.0f, false}};
    for (const auto& c : cases) {
        player->position = cyborg->position + Vector3(c.dx, 4.0f, 0.0f);
        cyborg->think();
        EXPECT_EQ(cyborg->getState(), Enemy::STATE_ATTACK) << c.dx;
        EXPECT_EQ(cyborg->isFacingRight(), c.facesRight) << c.dx;
    }
}

// Cyborgs of one spawn point do not walk on top of each other: a later one waits behind an
// earlier one it would stand on, and follows once it has moved on.
TEST_F(CyborgTest, CyborgsOfOneSpotWalkApartInsteadOfOnTopOfEachOther) {
    physics.addBox(_PHYSICS::BoundingBox(1, 0, 298, 3000, 16));
    physics.addBox(_PHYSICS::BoundingBox(0, 5000, 0, 10, 10));
    physics.resetWindow(640);
    player->position = Vector3(200.0f, 250.0f, 0.0f);
    std::vector<Cyborg*> cyborgs;
    for (int i = 0; i < 3; ++i) {
        cyborgs.push_back(spawn<Cyborg>(700.0f, 250.0f));
    }
    for (int f = 0; f < 150; ++f) {
        frame();
        player->position = Vector3(200.0f, 250.0f, 0.0f);
        player->stop();
    }
    EXPECT_EQ(cyborgs[0]->getState(), Enemy::STATE_ATTACK) << "the first reached the player";
    for (std::size_t i = 0; i + 1 < cyborgs.size(); ++i) {
        EXPECT_GE(cyborgs[i + 1]->position.x - cyborgs[i]->position.x, 20.0f)
            << "cyborg " << i + 1 << " stands behind cyborg " << i;
    }
}

// Nothing of a cyborg holds the player up: a player that lands on one falls through it to the
// floor, where the saw reaches it (its feet stand only on floors and platforms).
TEST_F(CyborgTest, APlayerDroppedOnACyborgDoesNotStandOnIt) {
    aitest::define(
        game.getSpriteDefinition(0), 4,
        {_PHYSICS::BoundingBox(3, 0, 0, 32, 48), _PHYSICS::BoundingBox(9, 4, 44, 24, 4)});
    physics.addBox(_PHYSICS::BoundingBox(1, 0, 298, 3000, 16));
    physics.addBox(_PHYSICS::BoundingBox(0, 5000, 0, 10, 10));
    physics.resetWindow(640);
    auto* cyborg = spawn<Cyborg>(300.0f, 250.0f);
    player->position = Vector3(300.0f, 150.0f, 0.0f); // right above it
    for (int f = 0; f < 60; ++f) {
        frame();
        cyborg->position.x = 300.0f;
    }
    EXPECT_NEAR(player->position.y + 48.0f, 298.0f, 0.5f) << "on the floor, not on the cyborg";
}

// Ground enemies held still on a floor by what they walk into (a step's wall on the way to a
// player above them, or one of their kind ahead in the queue) stay standing on it when the
// camera moves on so far that the floor's left end leaves the collision window, while they are
// still inside it: none sinks into the rock.
TEST_F(CyborgTest, GroundEnemiesHeldBackStayOnTheFloor) {
    // The game's own sizes: a 64 x 64 frame around a 32 x 60 body, walking frames of 100 ms.
    for (int slot : {1, 13}) {
        SpriteDefinition& d = game.getSpriteDefinition(slot);
        for (auto& animation : d.animations) {
            for (auto& frame : animation) {
                frame.image = _GRAPHICS::Image(0, 0, 64, 64, nullptr);
            }
        }
        for (auto& frames : d.boxes) {
            for (auto& boxes : frames) {
                boxes = {_PHYSICS::BoundingBox(6, 16, 4, 32, 60)};
            }
        }
    }
    constexpr float floorTop = 300.0f;
    constexpr float stepLeft = 288.0f;
    physics.addBox(_PHYSICS::BoundingBox(1, 0.0f, floorTop, stepLeft, 16.0f));
    physics.addBox(_PHYSICS::BoundingBox(1, stepLeft, floorTop - 64.0f, 224.0f, 16.0f));
    physics.addBox(_PHYSICS::BoundingBox(0, stepLeft, floorTop - 64.0f, 12.0f, 80.0f));
    physics.addBox(_PHYSICS::BoundingBox(0, 5000, 0, 10, 10));
    physics.resetWindow(640);
    const Vector3 above(420.0f, floorTop - 64.0f - 49.0f, 0.0f);
    std::vector<Enemy*> held{spawn<Cyborg>(200.0f, 250.0f), spawn<Cyborg>(150.0f, 250.0f),
                             spawn<_AI::MobileTurret>(60.0f, 250.0f)};
    for (int f = 0; f < 600; ++f) {
        moveCamera(f < 100 ? 0 : 700, 0); // then the window's left bound is 60
        player->position = above;
        player->stop();
        frame();
        for (std::size_t i = 0; i < held.size(); ++i) {
            ASSERT_LE(held[i]->position.y + 64.0f, floorTop + 0.5f)
                << "enemy " << i << " at frame " << f;
        }
    }
    EXPECT_NEAR(held[0]->position.x + 48.0f, stepLeft, 2.0f) << "pressed against the step";
}

} // namespace
