#pragma once

#include <vector>

#include "Physics/BoundingBox.h"
#include "Physics/Vector3.h"
#include "Sprite/Sprite.h"

struct SpriteDefinition;

namespace _PLAYER {

// Everything the player holds in its hand. A weapon is a sprite of its own, owned by the player
// and outside the game's sprite list: the player places, aims and advances the current one, and
// the physics step lets it collide for the step only, so its attack frames' boxes do the damage.
class Weapon : public _SPRITE::Sprite {
public:
    static constexpr int RESTING_ANIMATION = 0;

    Weapon(SpriteDefinition& definition, const Vector3& grip, float cooldown, float aimLimit,
           int attackAnimation);
    // Takes a cooldown handle of its own.
    Weapon(const Weapon& other);
    ~Weapon() override;

    // Uses the weapon; the target point is not used by any weapon.
    virtual void attack(const Vector3& target);
    // Turns the weapon toward a direction whose y grows upwards (the player's aim).
    void aim(Vector3 d);
    // Turns the weapon toward a world point from the hand that holds it; a gun turns so that its
    // shots pass through the point.
    virtual void aimAt(const Vector3& target);
    // The direction last handed to aim, before any limit.
    const Vector3& getAimDirection() const { return aimDirection_; }
    // The current frame's boxes placed where the picture shows them: the picture turns and
    // mirrors about the hand (drawCenter), the physics places boxes about the weapon's corner.
    const std::vector<_PHYSICS::BoundingBox>* getCollisionBoxes() const override;
    virtual int ammo() const;
    virtual void addAmmo(int n);
    bool isReady() const;
    // Puts the weapon at the player's hand point (position + hand).
    void placeAt(const Vector3& anchor);

    const Vector3* getDrawCenter() const override { return &drawCenter; }

    int attackAnimation;
    float aimLimit;
    float cooldown;
    int cooldownTimer;
    Vector3 grip;
    Vector3 drawCenter{8.0f, 7.0f, 0.0f};

protected:
    // The swing or recoil starts again from its first frame.
    void restartAttackAnimation();
    void playSound(int id) const;

private:
    mutable std::vector<_PHYSICS::BoundingBox> placedBoxes_;
    Vector3 aimDirection_{1.0f, 0.0f, 0.0f};
};

} // namespace _PLAYER
