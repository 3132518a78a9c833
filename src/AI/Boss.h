#pragma once

#include "AI/Enemy.h"

namespace _AI {

// The base of the level bosses: the health bar's scale, a stopwatch running since the boss
// appeared, and the arena: the camera is locked (and the boss bar shown) for the boss's life.
class Boss : public Enemy {
public:
    // Width in pixels of the full boss health fill (HUD image 7).
    static constexpr float BAR_WIDTH = 162.0f;
    static constexpr int HUD_BOSS_FILL = 7;

    Boss(SpriteDefinition& definition, const _PHYSICS::PhysicalObject& prototype, float health,
         int scoreValue);
    ~Boss() override;

    // The enemy's adjustHealth, then the boss bar's fill follows the new health.
    float adjustHealth(float amount) override;
    // Pushes the boss horizontally toward the camera's left edge while it is not wholly in view.
    void returnToView(float a);

    // The state log's view of the fight: the attack state, pattern or phase, and the position
    // within it.
    virtual int logState() const { return state; }
    virtual int logStep() const { return 0; }

    // The camera top of the arena on a level.
    static int arenaTop(int level);

    float maxHealth;
    int fightTimer;

    // Before a boss of that sprite definition appears at spawn (and locks the camera): the view
    // moves on toward it so that the player has room, and the place it appears at is given back,
    // moved away from a player it would stand on or right beside.
    static Vector3 prepareArena(int definition, const Vector3& spawn);
};

} // namespace _AI
