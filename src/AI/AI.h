#pragma once

#include <cstddef>
#include <deque>
#include <istream>
#include <list>
#include <vector>

#include "AI/SpawnWindow.h"
#include "Content/LevelFileReader.h"

namespace _AI {
class Enemy;
class SpawnPoint;
} // namespace _AI

// The enemy manager: the level's spawn points with their window and tasks, the live enemies,
// and their decisions once a frame.
class AI {
public:
    // Margin of the spawn window on each side of the view after a level load.
    static constexpr int SPAWN_MARGIN = 50;
    // Timed points stop spawning while this many enemies are alive.
    static constexpr std::size_t MAX_TIMED_ENEMIES = 64;
    // Sprite definition of the enemies' shots.
    static constexpr int ENEMY_SHOT_DEFINITION = 4;

    AI() = default;
    ~AI();
    AI(const AI&) = delete;
    AI& operator=(const AI&) = delete;

    // Scrolls the spawn window, takes removed enemies out of the list, lets every enemy think.
    void update();
    void addEnemy(_AI::Enemy* e);
    // Takes the enemy out of the game; safe to call more than once for one enemy.
    void removeEnemy(_AI::Enemy* e);
    // Spawns at the first point in the window whose esType is t.
    void spawnByType(int t);

    // The level's spawn section: replaces the points and schedules a task per timed point.
    void readSpawnPoints(std::istream& in);
    void loadSpawnPoints(const std::vector<SpawnRecord>& records);
    // A level load replaces the whole world: every enemy and enemy shot leaves the game and a
    // boss's camera lock is lifted.
    void removeLevelActors();

    std::list<_AI::Enemy*> enemies;
    std::deque<_AI::Enemy*> removals;
    SpawnWindow spawnWindow;

private:
    void applyRemovals();
    void removeSpawnTasks();
    void freeRetiredPoints();

    // Points of earlier levels, freed at the next update, when nothing runs on their behalf.
    std::vector<_AI::SpawnPoint*> retired_;
    // Task slots handed out for the current points.
    std::vector<int> taskSlots_;
    bool thinking_ = false;
};
