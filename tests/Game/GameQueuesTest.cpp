/*
 * Checks that adding and removing sprites is deferred: addSprite and removeSprite fill queues, and
 * applySpriteChanges carries them out on game.mSprites, removals first. The sprites count their
 * own destruction in an int of the test, so a case can tell a sprite that is still listed from one
 * that is gone. A sprite is deleted when its removal is applied, which is why several cases end by
 * removing what is still live.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Physics/PhysicalObject.h"
#include "Sprite/Sprite.h"
#include "support/TimeFixture.h"

namespace {

class CountedSprite : public _SPRITE::Sprite {
public:
    CountedSprite(SpriteDefinition& definition, int& deletions)
        : Sprite(definition, _PHYSICS::PhysicalObject(0.0f, 0.0f)), deletions_(deletions) {}
    ~CountedSprite() override { ++deletions_; }

private:
    // Refers to a counter that must outlive the sprite, because the destructor writes to it.
    int& deletions_;
};

class GameQueuesTest : public TimeFixture {
protected:
    CountedSprite* make() { return new CountedSprite(game.getSpriteDefinition(1), deletions); }
    bool live(_SPRITE::Sprite* s) const {
        return std::count(game.mSprites.begin(), game.mSprites.end(), s) == 1;
    }
    int deletions = 0;
};

} // namespace

TEST_F(GameQueuesTest, AdditionsAreQueuedOnceAndBecomeLiveInOrder) {
    auto* a = make();
    auto* b = make();
    game.addSprite(a);
    game.addSprite(b);
    // The second request for a must not list it twice: the result is {a, b}, not {a, b, a}.
    game.addSprite(a);
    EXPECT_TRUE(game.mSprites.empty()) << "nothing is live before the queues are applied";
    game.applySpriteChanges();
    EXPECT_EQ(game.mSprites, (Game::SpriteList{a, b}));
    game.removeSprite(a);
    game.removeSprite(b);
    game.applySpriteChanges();
}

TEST_F(GameQueuesTest, RemovalMarksAtOnceAndDeletesWhenApplied) {
    auto* a = make();
    game.addSprite(a);
    game.applySpriteChanges();
    game.removeSprite(a);
    game.removeSprite(a);
    EXPECT_TRUE(a->removed);
    EXPECT_TRUE(live(a)) << "still listed until the step applies its queues";
    EXPECT_EQ(deletions, 0);
    game.applySpriteChanges();
    EXPECT_TRUE(game.mSprites.empty());
    EXPECT_EQ(deletions, 1) << "queued twice, deleted once";
}

TEST_F(GameQueuesTest, RemovalsAreAppliedBeforeAdditions) {
    auto* a = make();
    auto* b = make();
    game.addSprite(a);
    game.applySpriteChanges();
    game.addSprite(b);
    game.removeSprite(a);
    game.applySpriteChanges();
    EXPECT_EQ(game.mSprites, (Game::SpriteList{b}));
    EXPECT_EQ(deletions, 1);
    game.removeSprite(b);
    game.applySpriteChanges();
}

TEST_F(GameQueuesTest, DestructionAppliesThePendingQueuesAndSparesTheLiveList) {
    int deleted = 0;
    // On the stack, so a Game destructor that deleted its live sprites would break here. The
    // counter is declared first because this sprite's own destructor still adds to it when the
    // test ends.
    CountedSprite kept(game.getSpriteDefinition(0), deleted);
    {
        Platform::ManualClock clock;
        TickTimer timer(clock);
        Game local;
        local.mTickTimer = &timer;
        auto* queuedRemoval = new CountedSprite(local.getSpriteDefinition(1), deleted);
        local.addSprite(&kept);
        local.addSprite(queuedRemoval);
        local.applySpriteChanges();
        local.removeSprite(queuedRemoval);
        EXPECT_EQ(gGame, &local);
    }
    EXPECT_EQ(deleted, 1) << "the queued removal is deleted, the live sprite is not";
    EXPECT_EQ(gGame, nullptr);
    gGame = &game; // the fixture's game is the global again for the rest of the test
}

TEST_F(GameQueuesTest, SpriteRemovedBeforeItJoinedIsDeletedAndNeverJoins) {
    auto* keep = make();
    auto* gone = make();
    game.addSprite(keep);
    game.addSprite(gone);
    // Now gone waits in both queues. Deleting it is not enough: its queued addition has to be
    // dropped too, or the list would receive a dead pointer.
    game.removeSprite(gone);
    game.applySpriteChanges();
    EXPECT_EQ(game.mSprites, (Game::SpriteList{keep}));
    EXPECT_EQ(deletions, 1);
    game.removeSprite(keep);
    game.applySpriteChanges();
}
