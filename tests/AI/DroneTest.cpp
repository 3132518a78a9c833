/*
 * Checks how a Drone keeps its height under the camera top, turns near the view's sides and times
 * and aims its shots. Flight is played through fly(), while the turning and shooting tests place
 * the drone by hand and call its decisions directly, so one rule is seen at a time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AI/Bullet.h"
#include "AI/Drone.h"
#include "AIWorld.h"

namespace {

using _AI::Drone;
using _AI::Enemy;

class DroneTest : public aitest::AIWorld {
protected:
    // The drone decides and flies one frame; its x is held where the test put it.
    void fly(Drone& drone, int frames) {
        game.mFrameTime = static_cast<float>(FRAME_MS);
        for (int i = 0; i < frames; ++i) {
            advance(FRAME_MS);
            const float x = drone.position.x;
            drone.think();
            drone.applyForces();
            // Five moves of 0.2 make up one whole frame of flight after a single decision.
            for (int s = 0; s < 5; ++s) {
                drone.move(0.2f);
            }
            drone.position.x = x;
        }
    }
};

TEST_F(DroneTest, ClimbsToItsBandBelowTheCameraTopAndHoldsWithoutGravity) {
    moveCamera(0, 100);
    // The player 950 px to the left: not engaged, not culled.
    player->position = Vector3(-630.0f, 200.0f, 0.0f);
    // 950 px lies between the 900 px at which a drone attacks and the 960 px beyond which it
    // leaves.
    auto* drone = spawn<Drone>(320.0f, 200.0f);
    fly(*drone, 40);
    const float h = drone->position.y - 100.0f;
    // A 20 ms frame at 0.2 px per ms covers 4 px, so the first height under 10 is at least 6.
    EXPECT_GE(h, 6.0f);
    EXPECT_LT(h, 10.0f);
    EXPECT_EQ(drone->velocity.y, 0.0f);
    const float held = drone->position.y;
    fly(*drone, 20);
    EXPECT_EQ(drone->position.y, held);
    EXPECT_EQ(drone->getState(), Enemy::STATE_TRACK);

    // Above the camera top: it descends.
    drone->position.y = 90.0f;
    fly(*drone, 1);
    EXPECT_FLOAT_EQ(drone->velocity.y, 0.2f);
}

TEST_F(DroneTest, TurnsAt5PixelsWhileAttackingAnd50WhilePatrolling) {
    auto* drone = spawn<Drone>(300.0f, 250.0f);
    moveCamera(1000, 0);
    struct Case {
        int state;
        float x; // relative to the camera's left edge
        float vx;
    };
    // Every case starts at -0.1, so 0.2 means turned right, -0.2 turned left and -0.1 left alone.
    // The limits themselves do not turn it: 5 when attacking, 50 and 590 when tracking.
    const Case cases[] = {
        {Enemy::STATE_ATTACK, 3.0f, 0.2f},   {Enemy::STATE_ATTACK, 5.0f, -0.1f},
        {Enemy::STATE_ATTACK, 30.0f, -0.1f}, {Enemy::STATE_ATTACK, 591.0f, -0.2f},
        {Enemy::STATE_TRACK, 30.0f, 0.2f},   {Enemy::STATE_TRACK, 49.9f, 0.2f},
        {Enemy::STATE_TRACK, 50.0f, -0.1f},  {Enemy::STATE_TRACK, 590.0f, -0.1f},
        {Enemy::STATE_TRACK, 591.0f, -0.2f},
    };
    for (const Case& c : cases) {
        drone->state = c.state;
        drone->velocity = Vector3(-0.1f, 0.0f, 0.0f);
        drone->position = Vector3(1000.0f + c.x, 100.0f, 0.0f);
        if (c.state == Enemy::STATE_ATTACK) {
            drone->attack();
        } else {
            drone->track();
        }
        EXPECT_FLOAT_EQ(drone->velocity.x, c.vx) << c.state << " " << c.x;
    }
}

TEST_F(DroneTest, FirstShotAfter1200MillisecondsThenAtLeast1200Apart) {
    player->position = Vector3(300.0f, 300.0f, 0.0f);
    auto* drone = spawn<Drone>(200.0f, 100.0f);
    std::vector<int> shotFrames;
    for (int f = 1; f <= 150; ++f) {
        advance(FRAME_MS);
        // A shot waits in mAddList until applySpriteChanges() at the end of the pass, so growth
        // during think() means the drone fired.
        const std::size_t before = game.mAddList.size();
        // Put back each frame, so that both shots have the same muzzle and aim.
        drone->position = Vector3(200.0f, 100.0f, 0.0f);
        drone->think();
        if (game.mAddList.size() > before) {
            shotFrames.push_back(f);
            auto* shot = static_cast<_AI::Bullet*>(game.mAddList.back());
            EXPECT_EQ(&shot->definition, &game.getSpriteDefinition(4));
            EXPECT_EQ(shot->position, Vector3(180.0f, 140.0f, 0.0f));
            // Aimed at (player + (10, 40)) from the drone's position: (110, 240).
            const float len = std::sqrt(110.0f * 110.0f + 240.0f * 240.0f);
            // The aim is about 264 long, which gives a velocity near (0.278, 0.606).
            EXPECT_NEAR(shot->velocity.x, 110.0f / len * 0.6666667f, 1e-6f);
            EXPECT_NEAR(shot->velocity.y, 240.0f / len * 0.6666667f, 1e-6f);
        }
        game.applySpriteChanges();
    }
    // More than 1200 ms: the 61st frame of 20 ms, then every 61 frames (restarted at the shot).
    EXPECT_EQ(shotFrames, (std::vector<int>{61, 122}));
}

} // namespace
