/*
 * Steps a Dread through its attack patterns and checks the bullets it makes, read back as the
 * sprites using definition 4. Some tests let the patterns follow one another, driven by frames,
 * shot counts and health. Others force one with setAttackState, so each starts from a known
 * pattern without playing through the earlier ones.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "AI/Dread.h"
#include "BossWorld.h"

namespace {

using _AI::Dread;

class DreadTest : public aitest::BossWorld {
protected:
    // The level has to be set before dread() runs, because building the boss locks the arena of
    // the current level.
    DreadTest() { game.mLevel = 2; }
    Dread* dread() { return spawn<Dread>(500.0f, 1750.0f); }
};

TEST_F(DreadTest, LocksTheLevelTwoArenaAndNeverMoves) {
    auto* d = dread();
    EXPECT_TRUE(testsupport::arenaLocked(graphics, 1728));
    const Vector3 at = d->position;
    for (int i = 0; i < 50; ++i) {
        frame();
    }
    EXPECT_EQ(d->position, at);
}

TEST_F(DreadTest, StreamFiresFifteenBulletsOnFifteenFramesThenIdlesUntilTheCycleEnds) {
    auto* d = dread();
    for (int i = 0; i < 15; ++i) {
        frame();
        EXPECT_EQ(d->getAnimation(), Dread::ANIM_STREAM);
    }
    const auto shots = spritesOf(4);
    ASSERT_EQ(shots.size(), 15u);
    for (const _SPRITE::Sprite* s : shots) {
        EXPECT_LT(s->velocity.x, 0.0f);
        EXPECT_FLOAT_EQ(s->velocity.y, 0.0f);
    }
    frame();
    EXPECT_EQ(d->getAnimation(), Dread::ANIM_IDLE);
    EXPECT_EQ(d->attackState, 0);
    EXPECT_EQ(d->shotCount, 15);
    // The cycle ends once more than 4 s have passed, and the next starts over.
    while (d->shotCount == 15) {
        // shotCount stays at 15 while the Dread idles, so the loop ends only when the new cycle
        // resets it to 0.
        frame(100.0);
    }
    EXPECT_EQ(d->shotCount, 0);
}

TEST_F(DreadTest, StreamHeightsComeFromTheGenerator) {
    auto* d = dread();
    std::srand(7);
    int expected[15];
    for (int& r : expected) {
        r = std::rand() % 10;
    }
    // Seeding again replays the numbers just drawn, so this holds only while each shot draws once
    // and nothing else calls rand() in between.
    std::srand(7);
    for (int i = 0; i < 15; ++i) {
        const std::size_t before = spritesOf(4).size();
        // Calling think() alone leaves the new bullet where it was made, and applySpriteChanges()
        // then puts it where spritesOf() finds it.
        d->think();
        game.applySpriteChanges();
        const auto shots = spritesOf(4);
        ASSERT_EQ(shots.size(), before + 1);
        EXPECT_FLOAT_EQ(shots.back()->position.y,
                        d->position.y + 250.0f + static_cast<float>(expected[i]));
    }
}

TEST_F(DreadTest, HeavyStreamFiresSeventyBulletsInThirtyFiveFrames) {
    auto* d = dread();
    d->setAttackState(1);
    for (int i = 0; i < 35; ++i) {
        frame();
    }
    EXPECT_EQ(spritesOf(4).size(), 70u);
    frame();
    EXPECT_EQ(spritesOf(4).size(), 70u);
}

TEST_F(DreadTest, FallingBelowAHundredFiresTwoLowShotsThenPatternTwo) {
    auto* d = dread();
    d->health = 101.0f;
    frame();
    hit(*d, &_PHYSICS::Collidable::onType20);
    EXPECT_FLOAT_EQ(d->getHealth(), 99.0f);
    // The pattern 0 stream has already fired by now, so the pair is counted from here.
    const std::size_t before = spritesOf(4).size();
    frame();
    EXPECT_EQ(d->attackState, 3) << "on the next frame";
    frame();
    EXPECT_EQ(spritesOf(4).size(), before + 2) << "two low shots on two frames";
    frame();
    EXPECT_EQ(spritesOf(4).size(), before + 2);
    EXPECT_TRUE(d->restartPending) << "the pair's cycle has ended";
    frame();
    EXPECT_EQ(d->attackState, 2);
}

TEST_F(DreadTest, LowPairEndsItsCycleEvenAfterAVeryLongFrame) {
    auto* d = dread();
    d->setAttackState(3);
    frame();
    // Four frames lead to pattern 2, just as with ordinary frame times.
    frame(1500.0);
    frame(1500.0);
    frame();
    EXPECT_EQ(d->attackState, 2);
}

TEST_F(DreadTest, AimedStreamHandsOverToFrenzyAtFiftyWhateverTheHits) {
    auto* d = dread();
    d->setAttackState(2);
    d->health = 50.0f;
    frame();
    EXPECT_EQ(d->attackState, 4);
}

TEST_F(DreadTest, HitsAreRecordedOnlyInPatternsZeroAndTwo) {
    for (int p : {0, 1, 2, 3, 4}) {
        // A new Dread for each pattern keeps one case's recorded hits out of the next.
        const AfterHits after = hitInState(
            dread(), p, [&](_AI::CyclingBoss& d) { hit(d, &_PHYSICS::Collidable::onType21); });
        EXPECT_EQ(after.recorded, (p == 0 || p == 2) ? 1u : 0u) << "pattern " << p;
    }
}

} // namespace
