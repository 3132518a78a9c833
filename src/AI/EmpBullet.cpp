/*
 * Copies a bullet and mirrors its picture for leftward flight.
 */
#include "AI/EmpBullet.h"

namespace _AI {

EmpBullet::EmpBullet(const Bullet& bullet) : Bullet(bullet) {
    facingRight = false;
    if (velocity.x < 0.0f) {
        flip();
    }
}

} // namespace _AI
