#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <sstream>

#include "AI/Bullet.h"
#include "AI/Drone.h"
#include "AI/SpawnPoint.h"
#include "AI/SpawnTask.h"
#include "AIWorld.h"

namespace {

using _AI::SpawnPoint;

class SpawnTest : public aitest::AIWorld {
protected:
    void load(const std::vector<SpawnRecord>& records) { ai.loadSpawnPoints(records); }
    SpawnPoint& point(std::size_t i) { return *ai.spawnWindow.points.at(i); }
    std::size_t firstIndex() {
        return static_cast<std::size_t>(ai.spawnWindow.first - ai.spawnWindow.points.begin());
    }
    std::size_t lastIndex() {
        return static_cast<std::size_t>(ai.spawnWindow.last - ai.spawnWindow.points.begin());
    }
    int spawnTasks() {
        int n = 0;
        for (int s = 0; s < TickTimer::MAX_HANDLES; ++s) {
            n += dynamic_cast<const _AI::SpawnTask*>(timer.taskAt(s)) != nullptr ? 1 : 0;
        }
        return n;
    }
};

TEST_F(SpawnTest, LoadingBuildsPointsAndOneTaskPerTimedPoint) {
    std::istringstream in("spawn 100 300 0 0 2500 3\n"
                          "trigger 200 300 1 5 0 1\n"
                          "spawn 300 300 0 1 1000 -1\n"
                          "_\n");
    ai.readSpawnPoints(in);
    ASSERT_EQ(ai.spawnWindow.points.size(), 3u);
    EXPECT_EQ(point(1).esType, 5);
    EXPECT_FLOAT_EQ(point(2).timeDelay, 1000.0f);
    EXPECT_EQ(spawnTasks(), 2);
    EXPECT_EQ(ai.spawnWindow.margin, 50);

    // Loading again replaces points and tasks; the old points are freed (the sanitizers watch).
    load({{500, 300, 0, 0, 100.0f, 1}});
    EXPECT_EQ(ai.spawnWindow.points.size(), 1u);
    EXPECT_EQ(spawnTasks(), 1);
    frame();
    load({});
    EXPECT_TRUE(ai.spawnWindow.points.empty());
    EXPECT_EQ(spawnTasks(), 0);
    ai.spawnByType(5);
    frame();
    EXPECT_TRUE(ai.enemies.empty());
}

TEST_F(SpawnTest, WindowFollowsTheCameraForwardAndBack) {
    // Points at x 0, 100, ..., 2000 (indices 0 to 20); margin 50: bounds cx - 50 and cx + 690.
    std::vector<SpawnRecord> records;
    for (int x = 0; x <= 2000; x += 100) {
        records.push_back({x, 0, 1, 4, 0.0f, 1});
    }
    load(records);
    EXPECT_EQ(firstIndex(), 0u);
    EXPECT_EQ(lastIndex(), 7u) << "after the reset: x 0 to 600";
    struct Step {
        int cx;
        std::size_t first, last;
    };
    const Step steps[] = {
        {300, 3, 10},   // forward: first is the first point past 250, last the first past 990
        {300, 3, 10},   // no move
        {100, 0, 7},    // backward: each end stops one point beyond its bound
        {5000, 20, 20}, // far right: both ends stop at the final point, which is never inside
        {1200, 11, 18},
    };
    for (const Step& s : steps) {
        ai.spawnWindow.scroll(s.cx);
        EXPECT_EQ(firstIndex(), s.first) << s.cx;
        EXPECT_EQ(lastIndex(), s.last) << s.cx;
    }
}

TEST_F(SpawnTest, TriggerSpawnsAtTheFirstMatchingPointOnlyAndNeverAtTheLast) {
    // A boss point with nothing left before another boss point: the trigger stops at the first.
    load({{100, 200, 1, 5, 0.0f, 0},
          {200, 200, 1, 0, 0.0f, 1},
          {300, 200, 1, 0, 0.0f, 1},
          {400, 200, 1, 1, 0.0f, 1}});
    ai.spawnByType(5);
    ai.spawnByType(0);
    game.applySpriteChanges();
    ASSERT_EQ(ai.enemies.size(), 1u);
    EXPECT_STREQ(ai.enemies.front()->logName(), "cyborg");
    EXPECT_EQ(ai.enemies.front()->position, Vector3(200, 200, 0));
    EXPECT_EQ(point(1).spLimit, 0);
    ai.spawnByType(0); // the first cyborg point is spent: the trigger stops there all the same
    ai.spawnByType(1); // the drone point is the last: never inside the window
    EXPECT_EQ(ai.enemies.size(), 1u);
    EXPECT_EQ(point(2).spLimit, 1);
    EXPECT_EQ(point(3).spLimit, 1);

    // Two boss points: the second never spawns by the trigger, even once the first is spent.
    load({{100, 200, 1, 5, 0.0f, 1}, {200, 200, 1, 5, 0.0f, 1}, {300, 200, 1, 4, 0.0f, 1}});
    for (int i = 0; i < 3; ++i) {
        ai.spawnByType(5);
    }
    EXPECT_EQ(point(0).spLimit, 0);
    EXPECT_EQ(point(1).spLimit, 1);
}

TEST_F(SpawnTest, TimedPointOutOfReachWaitsWithoutSpendingItsCount) {
    // 1000 px beyond the view's right or bottom edge; in reach once the camera is within 320 px
    // across or 240 px down.
    struct Case {
        int x, y;
        int shortLeft, shortTop; // 1 px short of reach
        int reachLeft, reachTop;
    };
    const Case cases[] = {
        {640 + 1000, 200, 679, 0, 680, 0},
        {300, 480 + 1000, 0, 759, 0, 760},
    };
    for (const Case& c : cases) {
        moveCamera(0, 0);
        load({{c.x, c.y, 0, 0, 500.0f, 2}, {9000, 0, 1, 4, 0.0f, 1}});
        for (int i = 0; i < 10; ++i) {
            advance(500.0);
        }
        EXPECT_TRUE(ai.enemies.empty());
        EXPECT_EQ(point(0).spLimit, 2) << "failed periods spend nothing";
        moveCamera(c.shortLeft, c.shortTop);
        advance(500.0);
        EXPECT_TRUE(ai.enemies.empty());
        moveCamera(c.reachLeft, c.reachTop);
        advance(500.0);
        ASSERT_EQ(ai.enemies.size(), 1u);
        EXPECT_EQ(ai.enemies.front()->position, Vector3(c.x, c.y, 0));
        EXPECT_EQ(point(0).spLimit, 1);
        advance(499.0);
        EXPECT_EQ(ai.enemies.size(), 1u) << "one spawn per period";
        advance(1.0);
        EXPECT_EQ(ai.enemies.size(), 2u);
        EXPECT_EQ(point(0).spLimit, 0);
        EXPECT_EQ(spawnTasks(), 1);
        advance(500.0);
        EXPECT_EQ(spawnTasks(), 0) << "the task stops at its next run";
        EXPECT_EQ(ai.enemies.size(), 2u);
        ai.removeLevelActors();
        game.applySpriteChanges();
    }
}

TEST_F(SpawnTest, CountsKindsAndEndlessPoints) {
    // Point 0: esType 4 spends its count and builds nothing. Point 1: never runs out.
    load({{300, 200, 0, 4, 100.0f, 3}, {300, 200, 0, 1, 100.0f, -1}, {5000, 0, 1, 4, 0.0f, 1}});
    for (int i = 0; i < 40; ++i) {
        advance(100.0);
        game.applySpriteChanges();
    }
    EXPECT_EQ(point(0).spLimit, 0);
    EXPECT_EQ(point(1).spLimit, -1);
    EXPECT_EQ(ai.enemies.size(), 40u);
    for (const _AI::Enemy* e : ai.enemies) {
        EXPECT_STREQ(e->logName(), "drone");
    }
}

TEST_F(SpawnTest, PointFiringOnEveryUpdateStopsAtTheCapOfLiveEnemies) {
    // A zero delay makes the task due on every update; the live-enemy cap bounds the world.
    load({{300, 200, 0, 3, 0.0f, -1}, {5000, 0, 1, 4, 0.0f, 1}});
    for (int i = 0; i < 500; ++i) {
        advance(4.0);
        game.applySpriteChanges();
    }
    EXPECT_EQ(ai.enemies.size(), AI::MAX_TIMED_ENEMIES);
    EXPECT_EQ(point(0).spLimit, -1);
    // The trigger is not capped: a boss arena always gets its boss.
    load({{100, 200, 1, 0, 0.0f, 1}, {5000, 0, 1, 4, 0.0f, 1}});
    ai.spawnByType(0);
    EXPECT_EQ(ai.enemies.size(), AI::MAX_TIMED_ENEMIES + 1);
}

TEST_F(SpawnTest, LevelLoadRemovesEveryEnemyAndEnemyShotAndUnlocksTheCamera) {
    load({{300, 200, 0, 0, 100.0f, 5}, {5000, 0, 1, 4, 0.0f, 1}});
    spawn<_AI::Drone>(400.0f, 100.0f);
    auto* liveShot = new _AI::Bullet(game.getSpriteDefinition(4), 10, 10, Vector3(1, 0, 0));
    auto* playerShot = new _AI::Bullet(game.getSpriteDefinition(3), 20, 20, Vector3(1, 0, 0));
    game.addSprite(liveShot);
    game.addSprite(playerShot);
    game.applySpriteChanges();
    // Not yet live when the load comes: a cyborg from the due task and a fresh enemy shot.
    advance(100.0);
    auto* pendingShot = new _AI::Bullet(game.getSpriteDefinition(4), 30, 30, Vector3(1, 0, 0));
    game.addSprite(pendingShot);
    ASSERT_EQ(ai.enemies.size(), 2u);
    // A boss fight interrupted by the load.
    ai.addEnemy(new aitest::TestBoss(150.0f));
    ASSERT_TRUE(testsupport::arenaLocked(graphics, 0));

    game.loadLevel(2);
    EXPECT_TRUE(ai.enemies.empty());
    EXPECT_FALSE(graphics.isCameraLocked()) << "the bar goes with the boss, below";
    EXPECT_TRUE(liveShot->removed);
    EXPECT_TRUE(spritesOf(5).empty()) << "the boss goes too";
    EXPECT_FALSE(playerShot->removed) << "the player's shots are not the enemies'";
    game.applySpriteChanges();
    EXPECT_EQ(game.mSprites.size(), 2u) << "the player and its shot";
    EXPECT_EQ(std::count(game.mSprites.begin(), game.mSprites.end(), playerShot), 1);
    EXPECT_TRUE(testsupport::arenaFreed(graphics));
}

// The reach is inclusive on every side: a point exactly 320 px left of the view or 240 px above
// it spawns, one a pixel further does not.
TEST_F(SpawnTest, TimedPointReachIsInclusiveAtItsLeftAndTopBounds) {
    const struct {
        int x, y, cameraLeft, cameraTop;
        bool spawns;
    } cases[] = {
        {100, 200, 420, 0, true},  {100, 200, 421, 0, false},  {300, 100, 0, 340, true},
        {300, 100, 0, 341, false}, {100, 100, 420, 340, true}, {100, 100, 421, 341, false},
    };
    for (const auto& c : cases) {
        timer.removeAllTasks();
        moveCamera(c.cameraLeft, c.cameraTop);
        load({{c.x, c.y, 0, 0, 500.0f, 1}, {9000, 0, 1, 4, 0.0f, 1}});
        advance(500.0);
        EXPECT_EQ(ai.enemies.size(), c.spawns ? 1u : 0u)
            << "point (" << c.x << ", " << c.y << "), camera at (" << c.cameraLeft << ", "
            << c.cameraTop << ")";
        EXPECT_EQ(point(0).spLimit, c.spawns ? 0 : 1);
        ai.removeLevelActors();
        game.applySpriteChanges();
    }
}

} // namespace
