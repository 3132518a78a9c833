#include "Player/Weapon.h"

#include "Game/Game.h"
#include "Physics/PhysicalObject.h"
#include "Sound/SoundManager.h"
#include "Time/TickTimer.h"

namespace _PLAYER {

namespace {

// Facing left, the grip is mirrored and the weapon sits this much lower.
constexpr float kLeftHandDrop = 1.0f;

int takeHandle() {
    return gGame != nullptr && gGame->mTickTimer != nullptr ? gGame->mTickTimer->newHandle()
                                                            : TickTimer::NO_HANDLE;
}

} // namespace

// Frame changes of a weapon are not the physics world's business: the weapon is placed at the
// hand every move, not pushed out of walls.
Weapon::Weapon(SpriteDefinition& definition, const Vector3& grip, float cooldown, float aimLimit,
               int attackAnimation)
    : Sprite(definition, _PHYSICS::PhysicalObject(grip)), attackAnimation(attackAnimation),
      aimLimit(aimLimit), cooldown(cooldown), cooldownTimer(takeHandle()), grip(grip) {
    setCallback(nullptr);
}

Weapon::Weapon(const Weapon& other)
    : Sprite(other), attackAnimation(other.attackAnimation), aimLimit(other.aimLimit),
      cooldown(other.cooldown), cooldownTimer(takeHandle()), grip(other.grip),
      drawCenter(other.drawCenter) {
    setCallback(nullptr);
}

Weapon::~Weapon() {
    if (gGame != nullptr && gGame->mTickTimer != nullptr) {
        gGame->mTickTimer->releaseHandle(cooldownTimer);
    }
}

void Weapon::attack(const Vector3&) {}

int Weapon::ammo() const {
    return 1;
}

void Weapon::addAmmo(int) {}

bool Weapon::isReady() const {
    if (ammo() == 0) {
        return false;
    }
    const TickTimer* timer = gGame != nullptr ? gGame->mTickTimer : nullptr;
    const double elapsed =
        timer != nullptr ? timer->elapsed(static_cast<unsigned>(cooldownTimer)) : 0.0;
    return elapsed > static_cast<double>(cooldown);
}

// The picture turns about the hand, so a grip that sets the weapon back from the hand facing right
// sets it back facing left too.
void Weapon::placeAt(const Vector3& anchor) {
    if (facingRight) {
        position = anchor + grip;
    } else {
        position = anchor + Vector3(-grip.x, grip.y + kLeftHandDrop, 0.0f);
    }
}

void Weapon::aimAt(const Vector3& target) {
    const Vector3 hand = position + drawCenter;
    const Vector3 d(target.x - hand.x, hand.y - target.y, 0.0f);
    const float length = length2D(d);
    aim(length != 0.0f ? Vector3(d.x / length, d.y / length, 0.0f) : d);
}

// Each box keeps its size; its centre goes where the picture puts that pixel: turned and mirrored
// by the local matrix about the draw centre. The physics then places the corner c as
// c * local + position (+ the pivot's x while mirrored), so c is that corner taken back through
// the local matrix (a rotation, possibly with a mirror, whose inverse is its transpose).
const std::vector<_PHYSICS::BoundingBox>* Weapon::getCollisionBoxes() const {
    const std::vector<_PHYSICS::BoundingBox>* boxes = Sprite::getCollisionBoxes();
    if (boxes == nullptr || boxes->empty()) {
        return boxes;
    }
    const auto& m = local.m;
    const Vector3* pivot = getPivot();
    const float shift = isMirrored() && pivot != nullptr ? pivot->x : 0.0f;
    placedBoxes_.assign(boxes->begin(), boxes->end());
    for (_PHYSICS::BoundingBox& box : placedBoxes_) {
        const float cx = box.position.x + box.width / 2.0f - drawCenter.x;
        const float cy = box.position.y + box.height / 2.0f - drawCenter.y;
        const float ex = drawCenter.x - box.width / 2.0f - shift;
        const float ey = drawCenter.y - box.height / 2.0f;
        box.position =
            Vector3(cx + ex * m[0][0] + ey * m[0][1], cy + ex * m[1][0] + ey * m[1][1], 0.0f);
    }
    return &placedBoxes_;
}

// A zero direction (cursor exactly on the player's corner, no limit) has no orientation: the
// weapon keeps the one it had.
void Weapon::aim(Vector3 d) {
    aimDirection_ = d;
    const float limit = aimLimit;
    if (!facingRight && d.x > -limit && limit != 0.0f) {
        d.x = -limit;
    }
    if (facingRight && d.x < limit && limit != 0.0f) {
        d.x = limit;
    }
    if (!facingRight) {
        d.y = -d.y;
    }
    if (d.x == 0.0f && d.y == 0.0f) {
        return;
    }
    setDirection(d);
    if (!facingRight) {
        flipVertical();
    }
}

void Weapon::restartAttackAnimation() {
    if (getAnimation() == attackAnimation) {
        resetAnimation();
    }
    setAnimation(attackAnimation);
}

void Weapon::playSound(int id) const {
    if (gGame != nullptr && gGame->mSoundManager != nullptr) {
        gGame->mSoundManager->play(id, false, true);
    }
}

} // namespace _PLAYER
