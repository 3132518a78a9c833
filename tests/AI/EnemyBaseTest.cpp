#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "AI/Boss.h"
#include "AI/Cyborg.h"
#include "AI/Drone.h"
#include "AIWorld.h"
#include "Physics/CollisionResult.h"

namespace {

using _AI::Enemy;

class EnemyBaseTest : public aitest::AIWorld {};

TEST_F(EnemyBaseTest, KillingBlowScoresOnceAndDyingIsFinal) {
    auto* cyborg = spawn<_AI::Cyborg>(600.0f, 250.0f);
    EXPECT_EQ(cyborg->getState(), Enemy::STATE_TRACK) << "built in state 0";
    cyborg->adjustHealth(-1.5f);
    EXPECT_FLOAT_EQ(cyborg->getHealth(), 0.5f);
    EXPECT_EQ(player->getScore(), 0);

    EXPECT_FLOAT_EQ(cyborg->adjustHealth(-1.0f), -0.5f);
    EXPECT_EQ(cyborg->getState(), Enemy::STATE_DYING);
    EXPECT_EQ(cyborg->getAnimation(), 3) << "the last animation is the death animation";
    EXPECT_EQ(cyborg->velocity, Vector3(0, 0, 0));
    EXPECT_EQ(player->getScore(), _AI::Cyborg::SCORE);

    cyborg->adjustHealth(-1.0f);
    EXPECT_FLOAT_EQ(cyborg->getHealth(), -1.5f);
    EXPECT_EQ(player->getScore(), _AI::Cyborg::SCORE) << "the score is given once";
    for (int s : {0, 1}) {
        cyborg->setState(s);
        EXPECT_EQ(cyborg->getState(), Enemy::STATE_DYING);
    }
    EXPECT_TRUE(isLive(cyborg)) << "it stays while its death animation plays";
}

TEST_F(EnemyBaseTest, LeavesAfterTheDeathAnimationHasPlayedToItsEnd) {
    auto* cyborg = spawn<_AI::Cyborg>(600.0f, 250.0f);
    cyborg->adjustHealth(-2.0f);
    // Three frames of 100 ms: the animation finishes when it wraps after the third.
    // It is seen on every frame but the wrapped first one, drawn in the pass before it leaves.
    int frames = 0;
    while (isLive(cyborg) && frames < 100) {
        EXPECT_TRUE(cyborg->visible) << frames;
        advance(101.0);
        cyborg->advance();
        EXPECT_EQ(cyborg->visible, !cyborg->isFinished()) << frames;
        ai.update();
        ++frames;
    }
    EXPECT_EQ(frames, 3);
    EXPECT_TRUE(cyborg->removed);
    game.applySpriteChanges(); // deleted here, once (the sanitizers watch)
    EXPECT_TRUE(spritesOf(1).empty());
}

TEST_F(EnemyBaseTest, CulledAndKilledInOneFrameLeavesEveryListOnceAndIsDeletedOnce) {
    auto* first = spawn<_AI::Drone>(player->position.x + 2000.0f, player->position.y);
    auto* second = spawn<_AI::Drone>(player->position.x + 100.0f, player->position.y);
    // The kill comes from a contact handler, the cull from the step's forces.
    first->adjustHealth(-5.0f);
    ASSERT_EQ(first->getState(), Enemy::STATE_DYING);
    first->applyForces();
    first->die();
    ai.removeEnemy(first);
    EXPECT_EQ(ai.enemies.size(), 1u);
    EXPECT_EQ(ai.enemies.front(), second);
    EXPECT_EQ(std::count(game.mRemoveList.begin(), game.mRemoveList.end(), first), 1);
    game.applySpriteChanges();
    frame();
    EXPECT_EQ(ai.enemies.size(), 1u);
    EXPECT_EQ(ai.enemies.front(), second);
}

TEST_F(EnemyBaseTest, RemovedEnemyLeavesTheListBeforeTheGameDeletesIt) {
    // A new enemy may be allocated where a deleted one was; the list must never hold a pointer
    // the game has deleted, or the newcomer would be taken for it and dropped.
    auto* old = spawn<_AI::Drone>(player->position.x + 100.0f, player->position.y);
    old->adjustHealth(-1.0f);
    old->setAnimation(old->deathAnimation());
    for (int i = 0; i < 3; ++i) {
        advance(101.0);
        old->advance();
    }
    ASSERT_TRUE(old->isFinished());
    frame(); // think: die() removes it during the pass; the step deletes it
    EXPECT_TRUE(ai.enemies.empty());
    auto* fresh = spawn<_AI::Drone>(player->position.x + 100.0f, player->position.y);
    frame();
    ASSERT_EQ(ai.enemies.size(), 1u);
    EXPECT_EQ(ai.enemies.front(), fresh);
    EXPECT_FALSE(fresh->removed);
}

TEST_F(EnemyBaseTest, MeleeContactKillsACyborgOnItsTwentiethContactInTheFourthFrame) {
    // A melee box (type 5) on the player, overlapping a still cyborg: each of the five collision
    // passes of a step is a contact, so 20 contacts take four frames.
    aitest::define(
        game.getSpriteDefinition(0), 4,
        {_PHYSICS::BoundingBox(3, 0, 0, 32, 48), _PHYSICS::BoundingBox(5, 0, 0, 32, 48)});
    auto* cyborg = spawn<_AI::Cyborg>(player->position.x + 10.0f, player->position.y);
    int contacts = 0;
    int frames = 0;
    float before = cyborg->getHealth();
    while (cyborg->getState() != Enemy::STATE_DYING && frames < 10) {
        player->position = Vector3(300.0f, 250.0f, 0.0f);
        player->stop();
        cyborg->position = Vector3(310.0f, 250.0f, 0.0f);
        cyborg->stop();
        frame();
        ++frames;
        contacts += static_cast<int>(std::lround((before - cyborg->getHealth()) / 0.1f));
        before = cyborg->getHealth();
    }
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(contacts, 20);
    EXPECT_LT(cyborg->getHealth(), 0.0f) << "twenty steps of -0.1 in single precision";
    EXPECT_EQ(player->getScore(), _AI::Cyborg::SCORE);
}

TEST_F(EnemyBaseTest, BossLocksTheArenaShowsTheBarAndFreesItOnDestruction) {
    struct Case {
        int level;
        int top;
    };
    for (const Case c : {Case{1, 0}, Case{2, 1728}, Case{3, -1838}}) {
        game.mLevel = c.level;
        graphics.scrollY = 55;
        auto* boss = new aitest::TestBoss(150.0f);
        EXPECT_TRUE(testsupport::arenaLocked(graphics, c.top)) << c.level;
        EXPECT_FLOAT_EQ(boss->maxHealth, 150.0f);
        delete boss;
        EXPECT_TRUE(testsupport::arenaFreed(graphics)) << c.level;
    }
}

TEST_F(EnemyBaseTest, BossBarEdgeFollowsHealthTruncatedTowardZero) {
    graphics.hudImages.resize(8);
    auto* boss = new aitest::TestBoss(150.0f);
    ai.addEnemy(boss);
    boss->adjustHealth(-75.0f);
    EXPECT_EQ(graphics.getHudImage(7).right, 81);
    boss->adjustHealth(-76.0f);
    EXPECT_EQ(graphics.getHudImage(7).right, -1);
    EXPECT_EQ(boss->getState(), Enemy::STATE_DYING);
    EXPECT_EQ(player->getScore(), 200);
}

TEST_F(EnemyBaseTest, ReturnToViewPushesTowardTheCameraLeftEdge) {
    auto* boss = new aitest::TestBoss(150.0f);
    ai.addEnemy(boss);
    struct Case {
        float x;
        float a;
        float vx;
    };
    // The camera is at x 0 and locked at top 0; the image is 32 x 48.
    const Case cases[] = {
        {100.0f, 0.1f, 0.0f},   // wholly inside: nothing
        {-20.0f, 0.1f, 0.1f},   // left of the camera's left edge: pushed right
        {700.0f, 0.1f, -0.1f},  // right of the view: pushed left
        {700.0f, -0.1f, -0.1f}, // a <= 0 and right of cx: a
        {-20.0f, -0.1f, 0.1f},  // a <= 0 and left of cx: -a
        {700.0f, 0.5f, -0.37f}, // clamped
    };
    for (const Case& c : cases) {
        boss->position = Vector3(c.x, 100.0f, 0.0f);
        boss->velocity = Vector3(0, 0, 0);
        boss->returnToView(c.a);
        EXPECT_FLOAT_EQ(boss->velocity.x, c.vx) << c.x << " " << c.a;
    }
}

} // namespace

namespace {

TEST_F(EnemyBaseTest, WithoutAnyAnimationADeadEnemyLeavesAtOnce) {
    // A sprites file without the cyborg's slot: nothing to play to its end.
    game.getSpriteDefinition(1) = SpriteDefinition{};
    auto* cyborg = spawn<_AI::Cyborg>(600.0f, 250.0f);
    cyborg->adjustHealth(-2.0f);
    EXPECT_EQ(cyborg->getState(), Enemy::STATE_DYING);
    EXPECT_FALSE(isLive(cyborg));
    EXPECT_EQ(player->getScore(), _AI::Cyborg::SCORE);
    game.applySpriteChanges();
}

} // namespace

namespace {

class ArenaTest : public aitest::AIWorld {};

// The locked camera keeps the player in the view for the whole fight, so the view the boss locks
// gives it room: a boss that would appear on or beside the player appears at least 96 px away,
// and the camera moves on toward the boss until it is wholly in view (the player staying in it).
TEST_F(ArenaTest, ABossNeverAppearsOnThePlayerAndTheViewLeavesItRoom) {
    aitest::define(game.getSpriteDefinition(5), 2, {_PHYSICS::BoundingBox(6, 0, 0, 128, 192)});
    game.getSpriteDefinition(5).animations[0][0].image = _GRAPHICS::Image(0, 0, 128, 192, nullptr);
    const struct {
        const char* what;
        float bossX;  // the spawn point; the player (32 wide) at 1000, the view from 800
        float movedX; // where the boss is built
        int cameraLeft;
    } cases[] = {
        {"in view, with room", 1200.0f, 1200.0f, 800},
        {"just off the view", 1400.0f, 1400.0f, 904},
        {"on the player", 990.0f, 1128.0f, 800},
        {"far off: the player stays in view", 2000.0f, 2000.0f, 984},
        {"behind, on it", 950.0f, 776.0f, 760},
        {"behind, off the view", 500.0f, 500.0f, 484},
    };
    for (const auto& c : cases) {
        graphics.unlockCamera();
        moveCamera(800, 0); // the player 200 px into the view
        player->position = Vector3(1000.0f, 250.0f, 0.0f);
        const Vector3 at = _AI::Boss::prepareArena(5, Vector3(c.bossX, 100.0f, 0.0f));
        EXPECT_EQ(at.x, c.movedX) << c.what;
        EXPECT_EQ(graphics.cameraLeft(), c.cameraLeft) << c.what;
        const Rectangle p = player->getRect();
        EXPECT_GE(p.left, graphics.cameraLeft()) << c.what << ": the player is in the view";
        EXPECT_LE(p.right, graphics.cameraRight()) << c.what;
    }
}

} // namespace
