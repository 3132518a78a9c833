#pragma once

#include "Sprite/Sprite.h"

struct SpriteDefinition;

namespace _AI {

// The base of every hostile actor: hit points, a behaviour state, a stopwatch for the kind's
// own cadence, the score it is worth, the distance cull and the damage the player's attacks
// deal. The AI calls think() once a frame; think decides and act() carries out the state.
class Enemy : public _SPRITE::Sprite {
public:
    static constexpr int STATE_TRACK = 0;
    static constexpr int STATE_ATTACK = 1;
    static constexpr int STATE_DYING = 2; // final
    // An enemy farther than this from the player on either axis leaves the game.
    static constexpr float CULL_DISTANCE = 960.0f;

    // Impact sounds: one of four "bullet impact" sounds, and the melee "punch impact".
    static constexpr int SOUND_BULLET_IMPACT = 28;
    static constexpr int BULLET_IMPACT_COUNT = 4;
    static constexpr int SOUND_PUNCH_IMPACT = 17;
    // Where the enemies were silent the game adds sounds of its own: a death, a shot.
    static constexpr int SOUND_SMALL_EXPLOSION = 35;
    static constexpr int SOUND_SWORD_IMPACT = 18; // the katana's hits, never over itself
    static constexpr int NO_SOUND = -1;

    Enemy(SpriteDefinition& definition, const _PHYSICS::PhysicalObject& prototype, float health,
          int scoreValue);
    ~Enemy() override;

    // Gravity and drag unless dying, then the distance cull.
    void applyForces() override;
    // Once the death animation has wrapped back to its first frame the enemy is hidden: it leaves
    // the game on the next pass, and its first frame (the hit flash) must not blink back.
    bool advance() override;

    // Adds the signed amount (damage is negative); at 0 or below the enemy dies.
    virtual float adjustHealth(float amount);
    // The last animation of the definition.
    virtual int deathAnimation();
    // Enters dying once (stops, gives the score, starts the death animation); on every call
    // afterwards, leaves the game once the death animation has played to its end.
    virtual void die();
    // Played once, with restart, as the enemy starts dying.
    virtual int deathSound() const { return SOUND_SMALL_EXPLOSION; }
    virtual void think() = 0;
    virtual void attack() = 0;
    virtual void track() = 0;
    // Carries out the current state: track, attack, or the death sequence.
    virtual void act();

    // The kind's name in the state log.
    virtual const char* logName() const = 0;

    // Dying is never left.
    void setState(int s);
    int getState() const { return state; }
    float getHealth() const { return health; }

    void onType4(CollisionResult& contact) override;
    void onType5(CollisionResult& contact) override;
    void onType20(CollisionResult& contact) override;
    void onType21(CollisionResult& contact) override;
    void onType22(CollisionResult& contact) override;
    void onType23(CollisionResult& contact) override;

    float health;
    int state = STATE_TRACK;
    int timer;
    int scoreValue;

protected:
    // Leaves the game when farther than CULL_DISTANCE from the player on either axis.
    void distanceCull();
    // The player's position, or the enemy's own when there is no player.
    const Vector3& playerPosition() const;
    // Squared distance from the enemy's position to the player's.
    float squaredDistanceToPlayer() const;
    // Walks along x toward the player at `speed`; stands when level with it.
    void walkTowardPlayer(float speed, int walking, int standing);
    // Turns to the side the player's middle is on (an enemy the player walked through turns).
    void facePlayer();
    // Another live enemy of the same kind stands just ahead on the way to the player, or on the
    // very same spot and came earlier: this one waits behind it instead of walking into it.
    bool blockedByKin() const;
    // Walks toward the player, or stands facing it while one of its kind is in the way.
    void walkOrQueueTowardPlayer(float speed, int walking, int standing);
    void playBulletImpact();
    void playSwordImpact();
    // Plays a catalogue sound, not looping (NO_SOUND or a game without sound: nothing).
    void playSound(int id, bool restart = true) const;
    // Whether any part of the enemy is inside the camera view (true without a camera).
    bool inView() const;
};

} // namespace _AI
