#include "AI/Cyborg.h"

#include <cmath>

#include "Game/Game.h"
#include "Sound/SoundManager.h"
#include "Time/TickTimer.h"

namespace _AI {

namespace {

// Plays one chainsaw sound after stopping the other; a playing sound goes on, not restarted.
void playChainsaw(int sound, int other) {
    SoundManager* sounds = gGame->mSoundManager;
    if (sounds == nullptr) {
        return;
    }
    if (sounds->isPlaying(other)) {
        sounds->stop(other);
    }
    sounds->play(sound, false, false);
}

} // namespace

Cyborg::Cyborg(const _PHYSICS::PhysicalObject& at)
    : Enemy(gGame->getSpriteDefinition(DEFINITION), at, HEALTH, SCORE) {
    setState(STATE_TRACK);
    setVelocity(-1.0f / 6.0f, 0.0f);
    facingRight = false;
}

Cyborg::~Cyborg() {
    if (SoundManager* sounds = gGame->mSoundManager) {
        sounds->stop(SOUND_IDLE);
        sounds->stop(SOUND_BUZZ);
    }
}

// In reach is also about level: a player in a pit below or on a ledge above is out of the saw's
// sweep, and the cyborg walks on toward it (off the ledge, into the pit) instead of swinging at
// the air.
void Cyborg::think() {
    const float s = squaredDistanceToPlayer();
    const bool inReach =
        s <= REACH_SQUARED && std::fabs(playerPosition().y - position.y) <= LEVEL_HEIGHT;
    if (state == STATE_ATTACK && !inReach) {
        setState(STATE_TRACK);
    } else if (inReach) {
        setState(STATE_ATTACK);
    }
    act();
}

void Cyborg::track() {
    walkOrQueueTowardPlayer(WALK_SPEED, ANIM_WALKING, ANIM_STANDING);
    playChainsaw(SOUND_IDLE, SOUND_BUZZ);
}

void Cyborg::attack() {
    setVelocity(0.0f, KEEP);
    facePlayer();
    TickTimer& clock = *gGame->mTickTimer;
    if (clock.elapsed(static_cast<unsigned>(timer)) > SWING_INTERVAL) {
        setAnimation(ANIM_SWING);
        clock.restart(static_cast<unsigned>(timer));
        playChainsaw(SOUND_BUZZ, SOUND_IDLE);
    }
}

} // namespace _AI
