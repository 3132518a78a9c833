#include <gtest/gtest.h>

#include "AI/Cyborg.h"
#include "AIWorld.h"

namespace {

using _AI::Cyborg;
using _AI::Enemy;

class CyborgTest : public aitest::AIWorld {};

TEST_F(CyborgTest, StartsWalkingLeftAndReachesAtExactly47Pixels) {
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
        {47.0f, 0.0f, Enemy::STATE_ATTACK, 0.0f, Cyborg::ANIM_WALKING}, // in reach, no swing yet
        {47.01f, 0.0f, Enemy::STATE_TRACK, 0.3f, Cyborg::ANIM_WALKING},
        {-47.01f, 0.0f, Enemy::STATE_TRACK, -0.3f, Cyborg::ANIM_WALKING},
        {0.0f, -47.0f, Enemy::STATE_ATTACK, 0.0f, Cyborg::ANIM_STANDING}, // straight above
        {0.0f, -60.0f, Enemy::STATE_TRACK, 0.0f, Cyborg::ANIM_STANDING},  // above, out of reach
        {30.0f, 36.0f, Enemy::STATE_ATTACK, 0.0f, Cyborg::ANIM_STANDING}, // 46.9 px on a slant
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

} // namespace
