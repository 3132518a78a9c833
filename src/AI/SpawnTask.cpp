#include "AI/SpawnTask.h"

#include "AI/AI.h"
#include "AI/SpawnPoint.h"
#include "Game/Game.h"
#include "Graphics/Graphics.h"

namespace _AI {

SpawnTask::SpawnTask(SpawnPoint* spawnPoint)
    : _TIME::TimerTask(spawnPoint->timeDelay, true), spawnPoint(spawnPoint) {}

void SpawnTask::run() {
    if (spawnPoint->spLimit == 0) {
        setRepeat(false);
        return;
    }
    const int left = gGame->mGraphics != nullptr ? gGame->mGraphics->cameraLeft() : 0;
    const int top = gGame->mGraphics != nullptr ? gGame->mGraphics->cameraTop() : 0;
    const int px = spawnPoint->x();
    const int py = spawnPoint->y();
    if (px < left - REACH_X || px > left + 640 + REACH_X || py < top - REACH_Y ||
        py > top + 480 + REACH_Y) {
        return;
    }
    // A point that never runs out (or fires on every update) must not fill the world: at the
    // cap the period passes as if the point were out of view, and its count is kept.
    if (gGame->mAI != nullptr && gGame->mAI->enemies.size() >= AI::MAX_TIMED_ENEMIES) {
        return;
    }
    spawnPoint->spawnEnemy();
}

} // namespace _AI
