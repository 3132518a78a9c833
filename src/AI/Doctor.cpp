/*
 * Runs a boss duel as a state machine that moves on a little with each call. think() handles death
 * first, then picks the phase from the remaining health, and act() hands over to that phase's
 * method. The phases keep their place in step, started and ready, share one timer for their waits,
 * and call strike(), slash() and teleport() repeatedly until the animation has played out. The
 * contact handlers feed back through landed and wasHit, which they set only while watching is on.
 * Building the Doctor starts the boss music, and destroying a defeated one ends the level.
 */
#include "AI/Doctor.h"

#include <cmath>
#include <cstdlib>

#include "Game/Game.h"
#include "Game/LevelTimer.h"
#include "Graphics/Graphics.h"
#include "Player/Player.h"
#include "Sound/SoundManager.h"
#include "Time/TickTimer.h"

namespace _AI {

// These outlive any one Doctor and resetSequence() leaves them alone; phaseTwo() sets all three
// afresh whenever it begins a run with started false.
int Doctor::teleportTotal = 0;
int Doctor::teleportCount = 0;
bool Doctor::finalStarted = false;

namespace {

TickTimer& clock() {
    return *gGame->mTickTimer;
}

int viewLeft() {
    return gGame->mGraphics != nullptr ? gGame->mGraphics->cameraLeft() : 0;
}

} // namespace

Doctor::Doctor(const _PHYSICS::PhysicalObject& at)
    : Boss(gGame->getSpriteDefinition(DEFINITION), at, HEALTH, SCORE),
      doctorTimer(clock().newHandle()) {
    if (SoundManager* sound = gGame->mSoundManager) {
        sound->stop(SOUND_LEVEL_MUSIC);
        sound->play(SOUND_BOSS_MUSIC, true, false);
        sound->play(SOUND_LAUGH, false, true);
    }
    // Seeded with the frame time, so a fight replays the same for the same timing.
    std::srand(static_cast<unsigned>(static_cast<int>(gGame->mFrameTime)));
    face(true);
    if (gGame->mPlayer != nullptr) {
        gGame->mPlayer->equipKatana();
    }
}

// Only a defeated Doctor ends the game: one that a level load or the end of the program takes
// away hands the music back without dealing the final blow.
Doctor::~Doctor() {
    SoundManager* sound = gGame->mSoundManager;
    if (sound != nullptr) {
        sound->stop(SOUND_BOSS_MUSIC);
    }
    // On this early way out the boss music has stopped but the level music is not started again.
    // The timer handle must be given back on both paths.
    if (state != STATE_DYING) {
        clock().releaseHandle(doctorTimer);
        return;
    }
    if (sound != nullptr) {
        sound->play(SOUND_LEVEL_MUSIC, true, false);
    }
    if (gGame->mLevelTimer != nullptr) {
        gGame->mLevelTimer->finishLevel(); // the last level ends with the Doctor
    }
    if (gGame->mPlayer != nullptr) {
        gGame->mPlayer->changeHealth(FINAL_BLOW);
    }
    clock().releaseHandle(doctorTimer);
}

void Doctor::applyForces() {
    // Calling the Sprite version directly passes over Enemy's, so the forces also keep acting on a
    // dying Doctor.
    _SPRITE::Sprite::applyForces();
}

Vector3 Doctor::centre() const {
    return position + currentImage().center;
}

// A positive x means the player is to the right. There must be a player: unlike the constructor
// and destructor, this does not check.
Vector3 Doctor::toPlayer() const {
    const _PLAYER::Player& player = *gGame->mPlayer;
    return player.position + player.currentImage().center - centre();
}

void Doctor::face(bool right) {
    if (facingRight != right) {
        flip();
    }
}

// waitTime starts at 0, so a wait that was never started counts as over. Once passed, it stays
// passed until the next startWait().
bool Doctor::waitPassed() const {
    return clock().elapsed(static_cast<unsigned>(doctorTimer)) >= static_cast<double>(waitTime);
}

void Doctor::startWait(float ms) {
    waitTime = ms;
    clock().restart(static_cast<unsigned>(doctorTimer));
}

// The animation is checked too, because isFinished() speaks of whichever one is current and could
// report the end of an earlier move.
bool Doctor::finished(int animation) const {
    return getAnimation() == animation && isFinished();
}

void Doctor::faceTarget() {
    const Vector3 d = toPlayer();
    if ((d.x < 0.0f && facingRight) || (d.x >= 0.0f && !facingRight)) {
        flip();
    }
}

// Measured between the image centres, limits included: 40 across and 45 down is in reach, 41
// across is not.
bool Doctor::inReach() const {
    const Vector3 d = toPlayer();
    return std::fabs(d.y) <= REACH_Y && std::fabs(d.x) <= REACH_X;
}

void Doctor::approach() {
    faceTarget();
    accelerateX(facingRight ? WALK_ACCELERATION : -WALK_ACCELERATION);
    if (getAnimation() != ANIM_WALKING) {
        setAnimation(ANIM_WALKING);
    }
}

void Doctor::retreat() {
    // Facing the player first makes the flip end up facing away every time. A flip alone would
    // turn the Doctor back and forth on successive calls.
    faceTarget();
    flip();
    accelerateX(facingRight ? WALK_ACCELERATION : -WALK_ACCELERATION);
    setAnimation(ANIM_WALKING);
}

void Doctor::strike() {
    // Callers repeat this while the strike plays, so only the first call stops, turns and starts
    // it. The direction is then fixed until another animation has been set.
    if (getAnimation() != ANIM_STRIKE) {
        stop();
        faceTarget();
        setAnimation(ANIM_STRIKE);
    }
}

void Doctor::slash() {
    if (getAnimation() != ANIM_SLASH) {
        stop();
        faceTarget();
        setAnimation(ANIM_SLASH);
    }
}

// One stage a call: wind up, jump and arrive, then stand ready.
void Doctor::teleport(int kind) {
    // ready means no jump is under way. The kind is taken only here, so what later calls pass is
    // ignored until the jump is over, and the caller must keep calling until ready is true again.
    if (ready) {
        teleportKind = kind;
        ready = false;
        stop();
        setAnimation(ANIM_TELEPORT_OUT);
    } else if (finished(ANIM_TELEPORT_OUT)) {
        relocate(teleportKind);
        setAnimation(ANIM_TELEPORT_IN);
    } else if (isFinished()) {
        ready = true;
        setAnimation(ANIM_STANDING);
    }
}

void Doctor::relocate(int kind) {
    const _PLAYER::Player& player = *gGame->mPlayer;
    const Vector3 target = player.position + player.currentImage().center;
    const float w = static_cast<float>(currentImage().width / 2);
    const float y = position.y;
    const bool playerRight = player.isFacingRight();
    // A landing noted before this jump must not count for the one that follows it.
    landed = false;
    switch (kind) {
    case IN_FRONT:
        // The Doctor lands on the side the player faces, turned toward the player. With the
        // player's centre at x 300 and an 80 wide image, w is 40: x becomes 300 if the player
        // faces right, or 300 - 40 - 40 = 220 if left.
        position =
            playerRight ? Vector3(target.x, y, 0.0f) : Vector3(target.x - REACH_X - w, y, 0.0f);
        face(!playerRight);
        break;
    case BEHIND:
        position =
            playerRight ? Vector3(target.x - REACH_X - w, y, 0.0f) : Vector3(target.x, y, 0.0f);
        face(playerRight);
        break;
    case ABOVE:
        // Same side as IN_FRONT, but with the top of the image 92 above the player's centre, from
        // where the Doctor falls.
        position = playerRight ? Vector3(target.x, target.y - ABOVE_DY, 0.0f)
                               : Vector3(target.x - REACH_X - w, target.y - ABOVE_DY, 0.0f);
        face(!playerRight);
        break;
    case ACROSS: {
        const float left = static_cast<float>(viewLeft());
        const float right = left + 640.0f;
        const float cx = centre().x;
        // Goes to the edge farther from the Doctor's centre. With the view from 1000 to 1640, a
        // centre at 1500 is nearer the right, so x becomes 1000. A centre at exactly 1320 is a tie
        // and goes to the right edge.
        if (std::fabs(cx - right) < std::fabs(cx - left)) {
            position = Vector3(left, y, 0.0f);
            face(true);
        } else {
            position = Vector3(right - static_cast<float>(currentImage().width), y, 0.0f);
            face(false);
        }
        break;
    }
    default:
        break;
    }
}

// Setting ready also abandons a jump in progress, so the next teleport() starts a new one. Phase,
// position, animation and timer stay as they are.
void Doctor::resetSequence() {
    step = 0;
    started = false;
    landed = false;
    wasHit = false;
    watching = false;
    ready = true;
}

void Doctor::nextPhase() {
    resetSequence();
    ++phase;
}

void Doctor::think() {
    if (state == STATE_DYING) {
        die();
        return;
    }
    // At most one phase is gained per call: health dropping from 8100 straight to 3900 gives phase
    // 1 now and phase 2 on the next call.
    if ((phase == 0 && getHealth() <= FIRST_THRESHOLD) ||
        (phase == 1 && getHealth() <= SECOND_THRESHOLD)) {
        nextPhase();
    }
    act();
}

void Doctor::act() {
    switch (phase) {
    case 0:
        phaseZero();
        break;
    case 1:
        phaseOne();
        break;
    default:
        phaseTwo();
        break;
    }
}

// Walk up, strike after 250 ms, back off to the screen's edge, teleport behind, slash after
// 300 ms, and again.
void Doctor::phaseZero() {
    switch (step) {
    case 0:
        if (inReach()) {
            step = 1;
            startWait(250.0f);
        } else {
            approach();
        }
        break;
    case 1:
        if (waitPassed()) {
            strike();
            if (finished(ANIM_STRIKE)) {
                setAnimation(ANIM_STANDING);
                step = 2;
            }
        }
        break;
    case 2: {
        const Rectangle r = getRect();
        if (gGame->mGraphics->outcode(r.left, r.top, r.right, r.bottom) != 0) {
            step = 3;
        } else {
            retreat();
        }
        break;
    }
    case 3:
        // ready is true both before the jump and after it, so started is what tells the two apart.
        if (!started) {
            started = true;
            teleport(BEHIND);
        } else if (ready) {
            step = 4;
            startWait(300.0f);
            started = false;
        } else {
            teleport(BEHIND);
        }
        break;
    default:
        if (waitPassed()) {
            slash();
            if (finished(ANIM_SLASH)) {
                setAnimation(ANIM_STANDING);
                resetSequence();
            }
        }
        break;
    }
}

void Doctor::pressOn() {
    // From here step 2 uses started to mean that the jump behind the player has begun, so it must
    // be false on entry.
    started = false;
    step = 2;
    watching = false;
    landed = false;
    wasHit = false;
    startWait(500.0f);
}

// Teleport to the far side, lie in wait up to 2 s striking anyone who comes close (a hit sends it
// away again), then press on: approach and strike, then teleport behind and slash.
void Doctor::phaseOne() {
    switch (step) {
    case 0:
        if (!started) {
            teleport(ACROSS);
            started = true;
        } else if (ready) {
            step = 1;
            startWait(2000.0f);
            started = false;
        } else {
            teleport(ACROSS);
        }
        break;
    case 1:
        watching = true;
        if (waitPassed() && ready) {
            pressOn();
        } else if (inReach()) {
            if (!wasHit) {
                // In this step started records that a strike was made. Once the player is out of
                // reach again, the Doctor presses on at once instead of waiting out the 2 s.
                started = true;
                strike();
            } else {
                resetSequence();
            }
        } else if (started) {
            pressOn();
        }
        break;
    default:
        // For the first 500 ms the Doctor walks up and strikes on foot. After that it strikes only
        // if already in reach, and otherwise commits to the jump and the slash.
        if (!waitPassed()) {
            if (inReach()) {
                strike();
                if (finished(ANIM_STRIKE)) {
                    resetSequence();
                }
            } else {
                approach();
            }
        } else if (!started && inReach()) {
            strike();
            if (finished(ANIM_STRIKE)) {
                resetSequence();
            }
        } else if (!started) {
            started = true;
            teleport(BEHIND);
        } else if (ready) {
            slash();
            if (finished(ANIM_SLASH)) {
                resetSequence();
            }
        } else {
            teleport(BEHIND);
        }
        break;
    }
}

// Runs of jumps across the screen, ending behind (slash), in front (strike) or above the player
// (drop, then strike when in reach).
void Doctor::phaseTwo() {
    if (!started) {
        const int r = std::rand();
        // The test for 3 comes first, so 12 gives 5, 8 gives 4 and 7 gives 3. Out of every twelve
        // successive values, four give 5, two give 4 and six give 3.
        teleportTotal = r % 3 == 0 ? 5 : (r % 4 == 0 ? 4 : 3);
        started = true;
        finalStarted = false;
        teleport(ACROSS);
        teleportCount = 1;
    } else if (!ready) {
        teleport(teleportKind);
    } else if (teleportCount + 1 != teleportTotal) {
        // The total includes the final jump: a total of 3 means two jumps across and then the one
        // behind the player.
        teleport(ACROSS);
        ++teleportCount;
    } else if (!finalStarted) {
        finalStarted = true;
        switch (teleportTotal) {
        case 3:
            teleport(BEHIND);
            break;
        case 4:
            teleport(IN_FRONT);
            break;
        default:
            watching = true;
            teleport(ABOVE);
            break;
        }
    } else {
        switch (teleportTotal) {
        case 3:
            slash();
            if (finished(ANIM_SLASH)) {
                resetSequence();
            }
            break;
        case 4:
            strike();
            if (finished(ANIM_STRIKE)) {
                resetSequence();
            }
            break;
        default:
            // A strike already begun plays to its end even if the player gets away. Reach is
            // tested before landed, so touching the floor ends the run only when there is no one
            // to strike.
            if (getAnimation() == ANIM_STRIKE) {
                strike();
                if (finished(ANIM_STRIKE)) {
                    resetSequence();
                }
            } else if (inReach()) {
                strike();
            } else if (landed) {
                resetSequence();
            }
            break;
        }
    }
}

// A slow Doctor on the floor stands, a moving one walks; strikes and teleports stop it first, so
// this never cuts them short.
void Doctor::onType1(CollisionResult& contact) {
    if (watching) {
        landed = true;
    }
    // The base handler runs first, so the test below sees the velocity it leaves.
    _SPRITE::Sprite::onType1(contact);
    if (velocity.x > -0.05f && velocity.x < 0.05f) {
        if (getAnimation() == ANIM_WALKING) {
            setAnimation(ANIM_STANDING);
        }
    } else {
        setAnimation(ANIM_WALKING);
    }
}

void Doctor::onType23(CollisionResult&) {
    if (watching) {
        // Only the second step of phaseOne() reads this, to break off and teleport away.
        wasHit = true;
    }
    adjustHealth(-10.0f);
    playSwordImpact();
}

} // namespace _AI
