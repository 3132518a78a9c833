/*
 * Drives a Mech through a simulated boss arena and checks its entrance, its attack states, its
 * shots and its death. Most tests place it in view, force an attack state, then feed it hits or
 * time and step frames, because the Mech decides state changes in a frame and not at the moment of
 * a hit. Hits lower its health from 150, and both recent hits and low health can move the attack
 * state.
 */
#include <gtest/gtest.h>

#include "AI/Mech.h"
#include "BossWorld.h"

namespace {

using _AI::Mech;

class MechTest : public aitest::BossWorld {
protected:
    // A Mech standing wholly in view, past its entrance, in attack state s.
    Mech* mechInState(int s) {
        auto* mech = spawn<Mech>(400.0f, 100.0f);
        mech->setAttackState(s);
        return mech;
    }
    // Each onType4 hit costs 1 health, while an onType20 hit costs 2.
    void shots(_AI::Enemy& mech, int n) {
        for (int i = 0; i < n; ++i) {
            hit(mech, &_PHYSICS::Collidable::onType4);
        }
    }
};

TEST_F(MechTest, WalksIntoViewThenFiresThreeAimedShotsOnConsecutiveFrames) {
    auto* mech = spawn<Mech>(700.0f, 100.0f);
    EXPECT_TRUE(testsupport::arenaLocked(graphics, 0));
    int framesToEnter = 0;
    // The bound of 500 frames ends the loop if the Mech never gets in; the assertion on state 0
    // then fails instead of the test hanging.
    while (mech->attackState == Mech::ENTRANCE && framesToEnter < 500) {
        frame();
        ++framesToEnter;
        EXPECT_GE(mech->velocity.x, -_SPRITE::Sprite::MAX_SPEED_X);
    }
    ASSERT_EQ(mech->attackState, 0) << "in state 0 once wholly inside the view";
    EXPECT_LE(mech->getRect().right, 640);
    EXPECT_EQ(enemyShots(), 1u) << "the frame it enters fires the first shot";
    frame();
    frame();
    EXPECT_EQ(enemyShots(), 3u);
    frame();
    EXPECT_EQ(enemyShots(), 3u) << "then it waits for the 4 s cycle";
}

TEST_F(MechTest, TwentyHitsWithinFiveSecondsSwitchStateOnTheNextFrame) {
    struct Case {
        double spreadMs;
        int expected;
    };
    for (const Case& c : {Case{4900.0, 1}, Case{6000.0, 0}}) {
        auto* mech = mechInState(0);
        for (int i = 0; i < 20; ++i) {
            // Twenty hits have 19 gaps, so the first hit comes without a wait: 4900 / 19 is about
            // 258 ms per gap, which puts the last hit 4900 ms after the first.
            advance(c.spreadMs / 19.0 * (i == 0 ? 0.0 : 1.0));
            hit(*mech, &_PHYSICS::Collidable::onType4);
        }
        EXPECT_EQ(mech->attackState, 0) << "decided on the next frame";
        frame();
        EXPECT_EQ(mech->attackState, c.expected) << "hits spread over " << c.spreadMs << " ms";
        // 150 - 20 leaves 130, far above the health thresholds, so only the timing of the hits can
        // have changed the state.
        EXPECT_FLOAT_EQ(mech->getHealth(), 130.0f);
        ai.removeEnemy(mech);
        game.applySpriteChanges();
        frame();
    }
}

TEST_F(MechTest, HitsInTheOtherStatesCostHealthButAreNotRecorded) {
    for (int s : {1, 3, 5}) {
        const AfterHits after =
            hitInState(spawn<Mech>(400.0f, 100.0f), s, [&](_AI::CyclingBoss& mech) {
                shots(mech, 25);
                hit(mech, &_PHYSICS::Collidable::onType20);
            });
        EXPECT_EQ(after.recorded, 0u) << "state " << s;
        // 25 hits of 1 and one of 2 make 27.
        EXPECT_FLOAT_EQ(after.health, 150.0f - 27.0f);
    }
}

TEST_F(MechTest, HealthThresholdsMoveTheAttackStateWithTheTimerRestarted) {
    auto* mech = mechInState(1);
    // The onType20 hit below takes 76 to 74, just under half of the full 150.
    mech->health = 76.0f;
    frame(); // some time on the attack timer
    advance(500.0);
    hit(*mech, &_PHYSICS::Collidable::onType20);
    EXPECT_FLOAT_EQ(mech->getHealth(), 74.0f);
    frame();
    EXPECT_EQ(mech->attackState, 2);
    EXPECT_LT(timer.elapsed(static_cast<unsigned>(mech->attackTimer)), 1.0);

    // Just under a quarter of 150, which is 37.5.
    mech->health = 37.0f;
    frame();
    EXPECT_EQ(mech->attackState, 4);
}

TEST_F(MechTest, WideFanFromItsLowGunsThenWaits) {
    auto* mech = mechInState(3);
    frame();
    const auto fan = spritesOf(4);
    ASSERT_EQ(fan.size(), 6u);
    for (const _SPRITE::Sprite* s : fan) {
        EXPECT_LT(s->velocity.x, 0.0f);
        EXPECT_EQ(s->getAnimation(), Mech::SHOT_ANIMATION);
    }
    // Taken out, so that whatever is seen next was fired after the fan.
    for (_SPRITE::Sprite* s : fan) {
        game.removeSprite(s);
    }
    game.applySpriteChanges();
    // Runs 19 frames of 100 ms, 1900 ms in all, ending just short of the 2 s cycle.
    for (double waited = 0.0; waited < 1900.0; waited += 100.0) {
        frame(100.0);
        ASSERT_TRUE(spritesOf(4).empty()) << "no shot while it waits, " << waited << " ms";
    }
    EXPECT_EQ(mech->shotCount, 1) << "it waits for the 2 s cycle";
    // Stops at the first frame that shows shots, so the count of 6 below is a single fan.
    for (int f = 0; f < 5 && spritesOf(4).empty(); ++f) {
        frame(100.0);
    }
    EXPECT_EQ(spritesOf(4).size(), 6u) << "once the cycle is over, the next fan";
}

TEST_F(MechTest, FallsUnderItsOwnGravityEvenWhileDying) {
    auto* mech = mechInState(0);
    mech->adjustHealth(-150.0f);
    ASSERT_EQ(mech->getState(), _AI::Enemy::STATE_DYING);
    EXPECT_EQ(player->getScore(), Mech::SCORE);
    const float vy = mech->velocity.y;
    mech->applyForces();
    EXPECT_FLOAT_EQ(mech->velocity.y, vy + 1.0f / 15.0f);
    // With the step above, 41 steps of 1/15 add about 2.7, enough to reach the speed cap.
    for (int i = 0; i < 40; ++i) {
        mech->applyForces();
    }
    EXPECT_FLOAT_EQ(mech->velocity.y, _SPRITE::Sprite::MAX_SPEED_Y);
}

TEST_F(MechTest, DeathUnlocksTheCameraAndHidesTheBar) {
    auto* mech = mechInState(0);
    mech->adjustHealth(-200.0f);
    // Liveness is tested before every frame, and mech is not dereferenced once the loop has ended.
    for (int i = 0; i < 20 && isLive(mech); ++i) {
        animatedFrame(100.0);
    }
    EXPECT_FALSE(isLive(mech));
    EXPECT_TRUE(testsupport::arenaFreed(graphics));
}

TEST_F(MechTest, NeverTurnsByItself) {
    auto* mech = mechInState(5);
    const bool facing = mech->isFacingRight();
    // Both directions are tried, so one of them opposes the way it faces.
    mech->setVelocity(-0.3f, 0.0f);
    mech->setVelocity(0.3f, 0.0f);
    EXPECT_EQ(mech->isFacingRight(), facing);
}

} // namespace
