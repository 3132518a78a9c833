#pragma once

#include <vector>

#include "Graphics/AnimatedObject.h"
#include "Physics/Collidable.h"
#include "Physics/PhysicalObject.h"
#include "Physics/Vector3.h"

struct SpriteDefinition;
class TickTimer;

namespace _SPRITE {

// The base of every actor: position and boxes, animation and transform, contact handlers, plus
// velocity, facing and the motion rules the physics world applies every frame.
class Sprite : public _PHYSICS::PhysicalObject,
               public _GRAPHICS::AnimatedObject,
               public _PHYSICS::Collidable {
public:
    // In setVelocity, this value for a component keeps that component.
    static constexpr float KEEP = 666.0f;
    static constexpr float MAX_SPEED_X = 0.37f;
    static constexpr float MAX_SPEED_Y = 1.1666666f;
    static constexpr float AIR_DRAG = -0.0033333334f;
    static constexpr float FLOOR_FRICTION = 0.1f;
    // Below this horizontal speed friction stops the sprite outright (the float nearest 1/150).
    static constexpr float MIN_SPEED_X = 0.006666666828095913f;
    // A feet shape lands on a platform only when falling faster than this.
    static constexpr float LANDING_SPEED = 0.05f;
    static constexpr float SUB_STEP = 0.2f;

    // Copies the prototype's position and boxes; the animation runs on `timer`, or on the game's
    // tick timer when null.
    Sprite(SpriteDefinition& definition, const _PHYSICS::PhysicalObject& prototype,
           TickTimer* timer = nullptr);
    // The copy's animation starts afresh on the same animations with a new handle.
    Sprite(const Sprite& other);
    Sprite& operator=(const Sprite&) = delete;
    ~Sprite() override;

    // The boxes of the current frame of the current animation, or null.
    const std::vector<_PHYSICS::BoundingBox>* getCollisionBoxes() const override;
    virtual void flip();
    virtual void turnCheck(float dx, float dy);
    virtual void applyForces();
    virtual void move(float fraction);

    void setVelocity(float x, float y);
    void setVelocity(const Vector3& v);
    void accelerateX(float a);
    void accelerateY(float a);
    void applyFriction(float a);
    void stop();
    Rectangle getRect() const;
    // Pushes this sprite out of the other box of the contact, once per contact.
    void pushOut(CollisionResult& contact);
    void onFrameChange();

    SpriteDefinition& getDefinition() const { return definition; }
    bool isFacingRight() const { return facingRight; }

    void onType0(CollisionResult& contact) override;
    void onType1(CollisionResult& contact) override;
    void onType11(CollisionResult& contact) override;
    void onType2(CollisionResult& contact) override;

    Vector3 velocity;
    SpriteDefinition& definition;
    bool removed = false;
    bool visible = true;
    bool facingRight = true;
    Vector3 direction;
};

} // namespace _SPRITE
