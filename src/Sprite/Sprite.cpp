/*
 * Moves an actor, keeps its facing, and answers its contacts with the surroundings. Forces and
 * friction change the speed through setVelocity, which runs the turn test before storing anything;
 * move then turns the stored velocity into a change of position. The contact handlers push the
 * sprite out of the other box first and only then cut its speed. Each constructor also hooks
 * onFrameChange to the animation, so that a new frame has its collisions resolved at once.
 */
#include "Sprite/Sprite.h"

#include <algorithm>
#include <cmath>

#include "Game/Game.h"
#include "Content/SpriteDefinition.h"
#include "Physics/CollisionResult.h"
#include "Physics/FloatMath.h"
#include "Physics/Physics.h"
#include "Time/TickTimer.h"

namespace _SPRITE {

// The definition is held by reference and shared with every copy, so it must outlive them all.
Sprite::Sprite(SpriteDefinition& definition, const _PHYSICS::PhysicalObject& prototype,
               TickTimer* timer)
    : PhysicalObject(prototype), AnimatedObject(definition.animations, timer), Collidable(),
      definition(definition) {
    setCallback(this, &Sprite::onFrameChange);
}

Sprite::Sprite(const Sprite& other)
    : PhysicalObject(other), AnimatedObject(other.definition.animations, other.getTickTimer()),
      Collidable(), velocity(other.velocity), definition(other.definition), removed(other.removed),
      facingRight(other.facingRight), direction(other.direction) {
    // Bound to this object, so that the copy's frame changes resolve the copy and not the
    // original.
    setCallback(this, &Sprite::onFrameChange);
}

Sprite::~Sprite() = default;

// The pointer leads into the shared definition and is not the caller's to free; an animation or
// frame outside the table gives null.
const std::vector<_PHYSICS::BoundingBox>* Sprite::getCollisionBoxes() const {
    const int a = getAnimation();
    const int f = getFrame();
    if (a < 0 || static_cast<std::size_t>(a) >= definition.boxes.size()) {
        return nullptr;
    }
    const auto& frames = definition.boxes[static_cast<std::size_t>(a)];
    if (f < 0 || static_cast<std::size_t>(f) >= frames.size()) {
        return nullptr;
    }
    return &frames[static_cast<std::size_t>(f)];
}

void Sprite::flip() {
    mirror();
    facingRight = !facingRight;
}

void Sprite::turnCheck(float dx, float) {
    const float tested = velocity.x + dx;
    if ((facingRight && tested < 0.0f) || (!facingRight && tested > 0.0f)) {
        flip();
    }
}

// Gravity is computed in double and rounded once: 0.0022222223 per millisecond of frame time.
void Sprite::applyForces() {
    // Without a game no time passes: gravity adds nothing and only the drag step acts.
    const double frameTime = gGame != nullptr ? static_cast<double>(gGame->getFrameTime()) : 0.0;
    const float gravity = static_cast<float>(frameTime * 0.06666667014360428 / 30.0);
    accelerateY(gravity);
    applyFriction(AIR_DRAG);
}

void Sprite::move(float fraction) {
    if (gGame == nullptr) {
        return;
    }
    // The game's timer decides before the sprite's own; with neither, the sprite counts as
    // running.
    const TickTimer* clock = gGame->mTickTimer != nullptr ? gGame->mTickTimer : getTickTimer();
    const float frameTime = gGame->getFrameTime();
    if ((clock != nullptr && !clock->running()) || frameTime == 0.0f) {
        return;
    }
    // Speed is per millisecond: 0.3 with fraction 0.2 of a 20 ms frame moves 1.2.
    position += (velocity * fraction) * frameTime;
}

// A kept component contributes its current value to the turn test, so keeping x tests twice
// the current horizontal speed against the facing.
void Sprite::setVelocity(float x, float y) {
    const float kx = x == KEEP ? 0.0f : x;
    const float ky = y == KEEP ? 0.0f : y;
    turnCheck(velocity.x - kx, velocity.y - ky);
    if (x != KEEP) {
        velocity.x = x;
    }
    if (y != KEEP) {
        velocity.y = y;
    }
}

void Sprite::setVelocity(const Vector3& v) {
    setVelocity(v.x, v.y);
}

void Sprite::accelerateX(float a) {
    const float sum = velocity.x + a;
    // The cap applies to the sum, so a faster speed set directly through setVelocity falls back to
    // it here.
    setVelocity(std::clamp(sum, -MAX_SPEED_X, MAX_SPEED_X), KEEP);
}

void Sprite::accelerateY(float a) {
    const float sum = velocity.y + a;
    setVelocity(KEEP, std::clamp(sum, -MAX_SPEED_Y, MAX_SPEED_Y));
}

// Snaps the horizontal speed to a multiple of 1/30 after taking `a` off; a negative amount
// (the air drag) only snaps.
void Sprite::applyFriction(float a) {
    const float vx = velocity.x;
    const float speed = std::fabs(vx);
    float next = 0.0f;
    if (speed < MIN_SPEED_X) {
        next = 0.0f;
    } else if (speed - a < 0.0f) {
        next = 0.0f;
    } else if (vx > 0.0f) {
        const float reduced = vx - a;
        const float scaled = reduced * 30.0f;
        // Both directions round towards zero: 0.25 less 0.1 is 4.5 steps, kept as 4, or 0.1333;
        // -0.25 gives -0.1333.
        next = floatFloor(scaled) / 30.0f;
    } else {
        const float reduced = vx + a;
        const float scaled = reduced * 30.0f;
        next = floatCeil(scaled) / 30.0f;
    }
    setVelocity(next, KEEP);
}

// Written directly, without the turn test, so the facing stays.
void Sprite::stop() {
    velocity = Vector3(0.0f, 0.0f, 0.0f);
    direction = Vector3(0.0f, 0.0f, 0.0f);
}

Rectangle Sprite::getRect() const {
    const _GRAPHICS::Image& image = currentImage();
    Rectangle rect;
    rect.left = getIntX();
    rect.top = getIntY();
    rect.right = rect.left + image.width;
    rect.bottom = rect.top + image.height;
    return rect;
}

void Sprite::pushOut(CollisionResult& contact) {
    if (contact.handled) {
        return;
    }
    const _PHYSICS::CollisionShape* mine = contact.shapeA.get();
    const _PHYSICS::CollisionShape* other = contact.shapeB.get();
    if (mine != nullptr && other != nullptr && mine->isBox && other->isBox) {
        const auto& myBox = static_cast<const _PHYSICS::BoundingBox&>(*mine);
        position += other->pushOutBox(myBox);
    }
    // Marked even when no box moved; later calls for this contact leave the position alone.
    contact.handled = true;
}

void Sprite::onFrameChange() {
    if (gGame != nullptr && gGame->mPhysics != nullptr) {
        gGame->mPhysics->resolveAfterFrameChange(*this);
    }
}

void Sprite::onType0(CollisionResult& contact) {
    pushOut(contact);
}

void Sprite::onType1(CollisionResult& contact) {
    pushOut(contact);
    velocity.y = 0.0f;
    applyFriction(FLOOR_FRICTION);
}

void Sprite::onType11(CollisionResult& contact) {
    pushOut(contact);
    velocity.y = 0.0f;
}

// Platforms carry only a falling feet shape.
void Sprite::onType2(CollisionResult& contact) {
    // A contact failing this test stays unhandled here, with position and speed untouched, so a
    // rising sprite passes through.
    if (contact.shapeA && contact.shapeA->type == _PHYSICS::TYPE_FEET &&
        velocity.y > LANDING_SPEED) {
        onType1(contact);
    }
}

} // namespace _SPRITE
