/*
 * Turns a spawn point's kind number into a new enemy, hands it to the AI and counts down the
 * spawns left.
 */
#include "AI/SpawnPoint.h"

#include "AI/AI.h"
#include "AI/Cyborg.h"
#include "AI/Drone.h"
#include "AI/MobileTurret.h"
#include "AI/WallTurret.h"
#include "Game/Game.h"
#include "Physics/PhysicalObject.h"

namespace _AI {

SpawnPoint::SpawnPoint(const Vector3& position, int spType, int esType, float timeDelay,
                       int spLimit)
    : position(position), spType(spType), esType(esType), timeDelay(timeDelay), spLimit(spLimit) {}

void SpawnPoint::spawnEnemy() {
    if (spLimit == 0) {
        return;
    }
    // An unknown kind, or a level without a boss, builds nothing but still uses up one spawn of a
    // limited point.
    if (Enemy* enemy = buildEnemy(esType, position)) {
        gGame->mAI->addEnemy(enemy);
    }
    // A point that never runs out keeps its count as it is, so it can never wrap around to 0.
    if (spLimit > 0) {
        --spLimit;
    }
}

Enemy* buildEnemy(int esType, const Vector3& position) {
    const _PHYSICS::PhysicalObject at(position);
    switch (esType) {
    case SpawnPoint::CYBORG:
        return new Cyborg(at);
    case SpawnPoint::DRONE:
        return new Drone(at);
    case SpawnPoint::MOBILE_TURRET:
        return new MobileTurret(at);
    case SpawnPoint::WALL_TURRET:
        return new WallTurret(at);
    case SpawnPoint::BOSS:
        // The boss is chosen by the level being played at the moment of the spawn, not when the
        // point was made.
        return buildBoss(gGame->mLevel, position);
    default:
        return nullptr;
    }
}

} // namespace _AI
