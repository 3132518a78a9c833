#pragma once

#include "Physics/Vector3.h"

namespace _AI {

class Enemy;

// One spawn line of a level: where enemies appear, what kind, how often and how many.
class SpawnPoint {
public:
    // spType 0 is a timed point served by a spawn task; any other value is triggered.
    static constexpr int TIMED = 0;
    // esType values that build something; any other value spawns nothing.
    static constexpr int CYBORG = 0;
    static constexpr int DRONE = 1;
    static constexpr int MOBILE_TURRET = 2;
    static constexpr int WALL_TURRET = 3;
    static constexpr int BOSS = 5;

    SpawnPoint(const Vector3& position, int spType, int esType, float timeDelay, int spLimit);

    // Builds one enemy of the point's kind (if any) and spends one spawn, unless none are left.
    void spawnEnemy();

    int x() const { return static_cast<int>(position.x); }
    int y() const { return static_cast<int>(position.y); }

    Vector3 position;
    int spType;
    int esType;
    float timeDelay;
    // Spawns left; a negative count never runs out.
    int spLimit;
};

// The enemy an esType stands for at this position, or null. The boss kind is resolved through
// buildBoss with the current level.
Enemy* buildEnemy(int esType, const Vector3& position);

// The boss of a level at a position, or null when the level has none (yet).
Enemy* buildBoss(int level, const Vector3& position);

} // namespace _AI
