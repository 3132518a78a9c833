#include "AI/AI.h"

#include <algorithm>

#include "AI/Enemy.h"
#include "AI/SpawnPoint.h"
#include "AI/SpawnTask.h"
#include "Game/Game.h"
#include "Graphics/Graphics.h"
#include "Sprite/Sprite.h"
#include "Time/TickTimer.h"

namespace {

// Queues a sprite's removal. A sprite still waiting to join the live list leaves that queue
// too: otherwise it would be deleted and then joined to the list.
void withdrawSprite(_SPRITE::Sprite* sprite) {
    gGame->mAddList.remove(sprite);
    gGame->removeSprite(sprite);
}

} // namespace

AI::~AI() {
    removeSpawnTasks();
    for (_AI::SpawnPoint* point : spawnWindow.points) {
        delete point;
    }
    spawnWindow.points.clear();
    freeRetiredPoints();
}

void AI::update() {
    freeRetiredPoints();
    const int cameraLeft = gGame->mGraphics != nullptr ? gGame->mGraphics->cameraLeft() : 0;
    spawnWindow.scroll(cameraLeft);
    applyRemovals();
    thinking_ = true;
    for (auto updater = enemies.begin(); updater != enemies.end(); ++updater) {
        (*updater)->think();
    }
    thinking_ = false;
    // Enemies removed while thinking leave the list now, before the game deletes them.
    applyRemovals();
}

void AI::addEnemy(_AI::Enemy* e) {
    gGame->addSprite(e);
    enemies.push_back(e);
}

// The list must lose an enemy before the game deletes it (after the physics step): a new enemy
// allocated at the same address would otherwise be mistaken for it. Outside the think pass the
// enemy leaves the list at once; during it, right after the pass.
void AI::removeEnemy(_AI::Enemy* e) {
    withdrawSprite(e);
    removals.push_back(e);
    if (!thinking_) {
        applyRemovals();
    }
}

void AI::applyRemovals() {
    while (!removals.empty()) {
        enemies.remove(removals.front());
        removals.pop_front();
    }
}

void AI::spawnByType(int t) {
    for (auto it = spawnWindow.first; it != spawnWindow.last; ++it) {
        if ((*it)->esType == t) {
            (*it)->spawnEnemy();
            return;
        }
    }
}

void AI::readSpawnPoints(std::istream& in) {
    loadSpawnPoints(readSpawnRecords(in));
}

void AI::loadSpawnPoints(const std::vector<SpawnRecord>& records) {
    // The level loader has cleared every task already; tasks left over (a direct call) must not
    // outlive the points they serve.
    removeSpawnTasks();
    retired_.insert(retired_.end(), spawnWindow.points.begin(), spawnWindow.points.end());
    spawnWindow.points.clear();
    for (const SpawnRecord& r : records) {
        auto* point =
            new _AI::SpawnPoint(Vector3(static_cast<float>(r.x), static_cast<float>(r.y), 0.0f),
                                r.spType, r.esType, r.timeDelay, r.spLimit);
        spawnWindow.points.push_back(point);
        if (r.spType == _AI::SpawnPoint::TIMED) {
            // With every slot taken the point silently gets no task, and its handle goes back.
            _AI::SpawnTask task(point);
            const int slot = gGame->mTickTimer->addTask(task);
            if (slot >= 0) {
                taskSlots_.push_back(slot);
            } else {
                int handle = task.handle();
                gGame->mTickTimer->releaseHandle(handle);
            }
        }
    }
    spawnWindow.reset(SPAWN_MARGIN);
}

// Removes only tasks that still serve one of the current points: a slot may since have been
// emptied and handed to some other task.
void AI::removeSpawnTasks() {
    if (gGame == nullptr || gGame->mTickTimer == nullptr) {
        taskSlots_.clear();
        return;
    }
    TickTimer& timer = *gGame->mTickTimer;
    const auto& points = spawnWindow.points;
    for (int slot : taskSlots_) {
        const auto* task = dynamic_cast<const _AI::SpawnTask*>(timer.taskAt(slot));
        if (task != nullptr &&
            std::find(points.begin(), points.end(), task->spawnPoint) != points.end()) {
            timer.removeTask(static_cast<unsigned>(slot));
        }
    }
    taskSlots_.clear();
}

void AI::freeRetiredPoints() {
    for (_AI::SpawnPoint* point : retired_) {
        delete point;
    }
    retired_.clear();
}

void AI::removeLevelActors() {
    const std::vector<_AI::Enemy*> live(enemies.begin(), enemies.end());
    for (_AI::Enemy* e : live) {
        removeEnemy(e);
    }
    SpriteDefinition* shots = &gGame->getSpriteDefinition(ENEMY_SHOT_DEFINITION);
    std::vector<_SPRITE::Sprite*> doomed;
    for (const Game::SpriteList* list : {&gGame->mSprites, &gGame->mAddList}) {
        for (_SPRITE::Sprite* sprite : *list) {
            if (&sprite->definition == shots) {
                doomed.push_back(sprite);
            }
        }
    }
    for (_SPRITE::Sprite* sprite : doomed) {
        withdrawSprite(sprite);
    }
    if (gGame->mGraphics != nullptr) {
        gGame->mGraphics->unlockCamera();
    }
}
