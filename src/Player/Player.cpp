#include "Player/Player.h"

#include <cmath>
#include <ctime>

#include "AI/AI.h"
#include "Game/Game.h"
#include "Game/Scoreboard.h"
#include "Graphics/Graphics.h"
#include "Physics/CollisionResult.h"
#include "Physics/CollisionTypes.h"
#include "Physics/PhysicalObject.h"
#include "Player/MeleeWeapons.h"
#include "Player/RangedWeapon.h"
#include "Sound/SoundManager.h"
#include "Time/TickTimer.h"

namespace _PLAYER {

const Vector3* activeHand = &handLeft;

namespace {

const Vector3 kStart(300.0f, 250.0f, 0.0f);
constexpr int kHealthFillImage = 4;
constexpr int kFirstGrunt = 14;
constexpr int kGruntCount = 3;
constexpr int kBossSpawnType = 5;
constexpr float kSpreadAngle = 0.15707962f;
constexpr std::uint32_t kSpreadShots = 5;
constexpr float kStandingSpeed = 0.05f;

} // namespace

Player::WallJump::WallJump(bool& flag, int& slot)
    : TimerTask(DELAY, false), flag(flag), slot(slot) {
    flag = true;
}

void Player::WallJump::run() {
    flag = false;
    slot = -1;
}

void Player::WallJump::onRemove() {
    flag = false;
    slot = -1;
}

Player::Player(const Vector3& start, SpriteDefinition& definition)
    : Sprite(definition, _PHYSICS::PhysicalObject(start)) {
    initWeapons();
}

Player::~Player() {
    // A pending wall-jump task refers to this player's fields.
    if (gGame != nullptr && gGame->mTickTimer != nullptr && wallJumpTask >= 0 &&
        wallJumpTask < TickTimer::MAX_HANDLES) {
        gGame->mTickTimer->removeTask(static_cast<unsigned>(wallJumpTask));
    }
    clearWeapons();
}

void Player::clearWeapons() {
    for (Weapon*& weapon : weapons) {
        delete weapon;
        weapon = nullptr;
    }
}

void Player::initWeapons() {
    clearWeapons();
    weapons[PUNCH] = new Punch();
    weapons[PISTOL] = new Pistol();
    currentWeapon = PUNCH;
    placeCurrentWeapon();
}

// A new game: the fists and the pistol again, no score, no invulnerability, nothing pending.
void Player::startOver() {
    if (gGame != nullptr && gGame->mTickTimer != nullptr && wallJumpTask >= 0 &&
        wallJumpTask < TickTimer::MAX_HANDLES) {
        gGame->mTickTimer->removeTask(static_cast<unsigned>(wallJumpTask));
    }
    wallJumpTask = NO_TASK;
    wallJumpWindow = false;
    jumpCount = 0;
    godMode = false;
    score = 0;
    initWeapons();
    for (Weapon* weapon : weapons) {
        if (weapon != nullptr && weapon->isFacingRight() != facingRight) {
            weapon->flip();
        }
    }
    holdInFacingHand();
    placeCurrentWeapon();
    setAnimation(ANIM_STANDING);
}

void Player::placeCurrentWeapon() {
    holdInFacingHand(); // from the first placing on, not only after a landing or a turn
    if (Weapon* weapon = getCurrentWeapon()) {
        weapon->placeAt(position + *activeHand);
    }
}

void Player::setHealthBar() {
    if (gGame != nullptr && gGame->mGraphics != nullptr) {
        _GRAPHICS::Image& fill = gGame->mGraphics->getHudImage(kHealthFillImage);
        fill.right = static_cast<std::int32_t>(health * HEALTH_BAR_WIDTH);
    }
}

void Player::changeHealth(float amount) {
    if (!godMode) {
        health = health + amount / 100.0f;
    }
    if (amount < 0.0f) {
        playHurtSound();
    }
    if (health > 1.0f) {
        health = 1.0f;
    }
    setHealthBar();
    if (health <= 0.0f && gGame != nullptr) {
        if (gGame->mState != Game::STATE_GAME_OVER && gGame->mScoreboard != nullptr) {
            gGame->mScoreboard->insertScore(score);
        }
        gGame->mState = Game::STATE_GAME_OVER;
    }
}

void Player::restoreHealth() {
    health = 1.0f;
    setHealthBar();
}

void Player::resetPosition() {
    position = kStart;
    stop();
}

void Player::playHurtSound() {
    if (gGame == nullptr || gGame->mSoundManager == nullptr) {
        return;
    }
    SoundManager& sound = *gGame->mSoundManager;
    for (int id = kFirstGrunt; id < kFirstGrunt + kGruntCount; ++id) {
        if (sound.isPlaying(id)) {
            return;
        }
    }
    sound.playRandom(kFirstGrunt, kGruntCount, false, true);
}

void Player::jump(float vy) {
    if (wallJumpWindow && jumpCount > 0) {
        wallJump();
        return;
    }
    if (jumpCount < 2 || godMode) {
        jumpCount += 1;
        setVelocity(KEEP, vy);
        setAnimation(ANIM_JUMPING);
        holdInFacingHand();
    }
}

void Player::wallJump() {
    wallJumpWindow = false;
    jumpCount -= 1;
    const float v = velocity.x;
    accelerateX(-v);
    setVelocity(v > 0.0f ? -WALL_JUMP_PUSH : WALL_JUMP_PUSH, KEEP);
    jump(WALL_JUMP_SPEED);
}

void Player::giveWeapon(int kind, int amount) {
    int slot = -1;
    switch (kind) {
    case KIND_PISTOL:
        slot = PISTOL;
        break;
    case KIND_AUTOMATIC:
        slot = AUTOMATIC;
        break;
    case KIND_SPREAD_SHOT:
        slot = SPREAD_SHOT;
        break;
    case KIND_EMP_GUN:
        slot = EMP_GUN;
        break;
    case KIND_KATANA:
        slot = KATANA;
        break;
    default:
        return;
    }
    Weapon*& weapon = weapons[static_cast<std::size_t>(slot)];
    if (weapon != nullptr) {
        if (slot != KATANA) {
            weapon->addAmmo(amount);
        }
        return;
    }
    switch (slot) {
    case PISTOL:
        weapon = new Pistol();
        break;
    case AUTOMATIC:
        weapon = new Automatic();
        break;
    case SPREAD_SHOT:
        weapon = new SpreadShot(kSpreadAngle, kSpreadShots);
        break;
    case EMP_GUN:
        weapon = new EmpGun();
        break;
    default:
        weapon = new Katana();
        break;
    }
}

// The katana faces the way the player does, as a weapon taken by cycling would.
void Player::equipKatana() {
    if (weapons[KATANA] == nullptr) {
        weapons[KATANA] = new Katana();
    }
    currentWeapon = KATANA;
    Weapon* katana = weapons[KATANA];
    if (katana->isFacingRight() != facingRight) {
        katana->flip();
    }
    placeCurrentWeapon();
}

// The start slot is reduced into range first and the search then walks one slot at a time in
// the step's direction, so any step ends on a filled slot (slot 0 always is).
void Player::cycleWeapon(int step) {
    // Reduced before adding, so no step can overflow.
    int slot =
        (currentWeapon % WEAPON_SLOTS + step % WEAPON_SLOTS + 2 * WEAPON_SLOTS) % WEAPON_SLOTS;
    const int direction = step > 0 ? 1 : -1;
    while (weapons[static_cast<std::size_t>(slot)] == nullptr) {
        slot = (slot + direction + WEAPON_SLOTS) % WEAPON_SLOTS;
    }
    currentWeapon = slot;
    Weapon* weapon = getCurrentWeapon();
    if (weapon->isFacingRight() != facingRight) {
        weapon->flip();
    }
}

// The cursor is the crosshair's centre on the screen. Standing, the player turns toward it; the
// weapon turns about the hand that holds it, so that it (and a gun's shots) point at the
// crosshair's centre.
void Player::aim(const Vector3& cursor) {
    Vector3 target = cursor;
    if (gGame != nullptr && gGame->mGraphics != nullptr) {
        target = target + Vector3(static_cast<float>(gGame->mGraphics->cameraLeft()),
                                  static_cast<float>(gGame->mGraphics->cameraTop()), 0.0f);
    }
    const float middle = position.x + static_cast<float>(currentImage().width) / 2.0f;
    if (getAnimation() == ANIM_STANDING) {
        if ((facingRight && target.x < middle) || (!facingRight && target.x > middle)) {
            flip();
        }
    }
    if (Weapon* weapon = getCurrentWeapon()) {
        placeCurrentWeapon();
        weapon->aimAt(target);
    }
}

void Player::shoot(const Vector3& target) {
    if (Weapon* weapon = getCurrentWeapon()) {
        weapon->attack(target + velocity);
    }
}

void Player::flip() {
    if (Weapon* weapon = getCurrentWeapon()) {
        weapon->flip();
    }
    Sprite::flip();
    holdInFacingHand();
}

// The weapon is held in the front hand, the one on the side the player faces.
void Player::holdInFacingHand() {
    activeHand = facingRight ? &handRight : &handLeft;
}

void Player::applyForces() {
    moveFlags = MOVE_RESET;
    Sprite::applyForces();
}

// A level exit asks for the next level; the game loads it when the physics step is over, since
// the step still walks the old level's boxes, items and sprites.
void Player::move(float step) {
    if (gGame != nullptr && gGame->mGraphics != nullptr && gGame->mGraphics->isCameraLocked()) {
        moveWithinScreen(step);
    } else {
        Sprite::move(step);
        if (gGame != nullptr) {
            if (position.x > LEVEL1_EXIT_X && gGame->mLevel == 1) {
                gGame->loadLevelAfterStep(2);
            } else if (position.x > LEVEL2_EXIT_X && gGame->mLevel == 2) {
                gGame->loadLevelAfterStep(3);
            }
        }
    }
    placeCurrentWeapon();
}

void Player::moveWithinScreen(float step) {
    if (gGame == nullptr || gGame->mGraphics == nullptr) {
        return;
    }
    const Vector3 translation = (velocity * step) * gGame->getFrameTime();
    Rectangle rect = getRect();
    const auto dx = static_cast<std::int32_t>(translation.x);
    const auto dy = static_cast<std::int32_t>(translation.y);
    rect.left += dx;
    rect.right += dx;
    rect.top += dy;
    rect.bottom += dy;
    const int c = gGame->mGraphics->outcode(rect.left, rect.top, rect.right, rect.bottom);
    if ((c & 3) == 0) {
        position.x = position.x + translation.x;
    }
    if ((c & 12) == 0) {
        position.y = position.y + translation.y;
    }
}

void Player::chooseGroundAnimation() {
    holdInFacingHand();
    if (-kStandingSpeed < velocity.x && velocity.x < kStandingSpeed) {
        setAnimation(ANIM_STANDING);
    } else {
        setAnimation(ANIM_RUNNING);
    }
}

bool Player::advance() {
    if (Weapon* weapon = getCurrentWeapon()) {
        weapon->advance();
    }
    return AnimatedObject::advance();
}

// Every wall contact renews the wall-jump window: the pending task goes and a fresh one starts.
void Player::onType0(CollisionResult& contact) {
    pushOut(contact);
    if (gGame == nullptr || gGame->mTickTimer == nullptr) {
        return;
    }
    TickTimer& timer = *gGame->mTickTimer;
    if (wallJumpTask >= 0 && wallJumpTask < TickTimer::MAX_HANDLES) {
        timer.removeTask(static_cast<unsigned>(wallJumpTask));
    }
    wallJumpTask = -1;
    WallJump task(wallJumpWindow, wallJumpTask);
    wallJumpTask = timer.addTask(task);
    if (wallJumpTask < 0) {
        // Not stored: its handle would never come back otherwise.
        timer.freeHandle(task.handle());
    }
}

void Player::onType1(CollisionResult& contact) {
    Sprite::onType1(contact);
    jumpCount = 0;
    moveFlags |= MOVE_STANDING;
    chooseGroundAnimation();
}

void Player::onType11(CollisionResult& contact) {
    Sprite::onType11(contact);
}

void Player::onType7(CollisionResult&) {
    changeHealth(-1.0f);
}

void Player::onType24(CollisionResult&) {
    changeHealth(-0.05f);
}

void Player::onType25(CollisionResult&) {
    changeHealth(-1.0f);
}

void Player::onType29(CollisionResult&) {
    changeHealth(-2.0f);
}

void Player::onType30(CollisionResult&) {
    changeHealth(-1.5f);
}

void Player::onType31(CollisionResult&) {
    changeHealth(-0.25f);
}

void Player::onType36(CollisionResult&) {
    changeHealth(-0.15f);
}

void Player::onType37(CollisionResult&) {
    changeHealth(-0.25f);
}

void Player::onType39(CollisionResult&) {
    if (gGame != nullptr && gGame->mAI != nullptr) {
        gGame->mAI->spawnByType(kBossSpawnType);
    }
}

} // namespace _PLAYER
