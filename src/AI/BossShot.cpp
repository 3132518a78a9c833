/*
 * Builds enemy shots and hands them to the game, and keeps a sliding window of hit times.
 */
#include "AI/BossShot.h"

#include "AI/AI.h"
#include "AI/Bullet.h"
#include "Game/Game.h"

namespace _AI {

void fireEnemyShot(float x, float y, const Vector3& direction, int animation) {
    auto* bullet =
        new Bullet(gGame->getSpriteDefinition(AI::ENEMY_SHOT_DEFINITION), x, y, direction);
    bullet->setAnimation(animation);
    gGame->addSprite(bullet);
}

void HitRecord::record(double now) {
    times_.push_back(now);
    // A hit exactly WINDOW_MS old still counts; stopping at the front relies on times never
    // decreasing.
    while (!times_.empty() && now - times_.front() > WINDOW_MS) {
        times_.pop_front();
    }
}

} // namespace _AI
