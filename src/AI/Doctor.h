#pragma once

#include "AI/Boss.h"

namespace _AI {

// The boss of level 3, a melee duellist: it walks, strikes and teleports around the player in
// three phases of growing cunning (health 12000; phase changes at two thirds and one third). Its
// harm lies in the boxes of its strike animations. Its defeat ends the game. Its health is four
// times 3000, the figure it was first given: with the katana's blows it then fell in seconds, and
// the last fight is meant to be the game's hardest, each phase long enough to learn its pattern.
class Doctor : public Boss {
public:
    static constexpr int DEFINITION = 15;
    static constexpr float HEALTH = 12000.0f;
    static constexpr int SCORE = 3000;
    static constexpr float FIRST_THRESHOLD = 8000.0f;
    static constexpr float SECOND_THRESHOLD = 4000.0f;
    static constexpr float REACH_X = 40.0f;
    static constexpr float REACH_Y = 45.0f;
    static constexpr float WALK_ACCELERATION = 0.15f;
    static constexpr float ABOVE_DY = 92.0f;
    static constexpr float FINAL_BLOW = -101.0f;
    static constexpr int ANIM_STANDING = 0;
    static constexpr int ANIM_WALKING = 1;
    static constexpr int ANIM_SLASH = 2;
    static constexpr int ANIM_STRIKE = 3;
    static constexpr int ANIM_TELEPORT_OUT = 4;
    static constexpr int ANIM_TELEPORT_IN = 5;
    static constexpr int SOUND_LEVEL_MUSIC = 5;
    static constexpr int SOUND_BOSS_MUSIC = 6;
    static constexpr int SOUND_LAUGH = 36; // "doctor laugh", as it arrives
    enum TeleportKind { IN_FRONT = 0, BEHIND = 1, ABOVE = 2, ACROSS = 3 };

    explicit Doctor(const _PHYSICS::PhysicalObject& at);
    ~Doctor() override;

    // Gravity and drag only: the Doctor is never culled by distance.
    void applyForces() override;
    void think() override;
    void act() override;
    void attack() override {}
    void track() override {}
    const char* logName() const override { return "doctor"; }
    int logState() const override { return phase; }
    int logStep() const override { return step; }

    void faceTarget();
    bool inReach() const;
    void approach();
    void retreat();
    void strike();
    void slash();
    void teleport(int kind);
    void relocate(int kind);
    void resetSequence();
    void nextPhase();

    void onType1(CollisionResult& contact) override;
    void onType23(CollisionResult& contact) override;

    int doctorTimer;
    float waitTime = 0.0f;
    bool started = false;
    bool landed = false;
    bool wasHit = false;
    bool watching = false;
    bool ready = true;
    int phase = 0;
    int step = 0;
    int teleportKind = 0;

    // Phase 2's run, shared by every Doctor (there is only ever one).
    static int teleportTotal;
    static int teleportCount;
    static bool finalStarted;

private:
    Vector3 centre() const;
    // Player centre minus Doctor centre.
    Vector3 toPlayer() const;
    void face(bool right);
    bool waitPassed() const;
    void startWait(float ms);
    bool finished(int animation) const;
    void phaseZero();
    void phaseOne();
    void phaseTwo();
    void pressOn();
};

} // namespace _AI
