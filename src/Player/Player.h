#pragma once

#include <array>

#include "Physics/Vector3.h"
#include "Player/Weapon.h"
#include "Sprite/Sprite.h"
#include "Time/TimerTask.h"

struct SpriteDefinition;

namespace _PLAYER {

// The hand point in use, relative to the player's position: handLeft or handRight
// (Physics/Vector3.h). The player's jumps, flips and landings switch it; it is kept across
// levels.
extern const Vector3* activeHand;

// The character the user steers: up to six weapons, health in [0, 1] shown by the HUD bar, the
// score, a jump counter with a double jump and a wall jump, and an invulnerability switch.
class Player : public _SPRITE::Sprite {
public:
    static constexpr int WEAPON_SLOTS = 6;
    enum Slot { PUNCH = 0, PISTOL = 1, AUTOMATIC = 2, SPREAD_SHOT = 3, EMP_GUN = 4, KATANA = 5 };
    // Weapon kinds handed to giveWeapon: the pickups' collision types.
    enum Kind {
        KIND_PISTOL = 12,
        KIND_AUTOMATIC = 13,
        KIND_SPREAD_SHOT = 14,
        KIND_EMP_GUN = 15,
        KIND_KATANA = 16
    };
    static constexpr int NO_TASK = 250;
    static constexpr float HEALTH_BAR_WIDTH = 162.0f;
    static constexpr float RUN_ACCELERATION = 0.15f;
    static constexpr float JUMP_SPEED = -0.88f;
    static constexpr float WALL_JUMP_SPEED = -0.72f;
    static constexpr float WALL_JUMP_PUSH = 0.5f;
    static constexpr float LEVEL1_EXIT_X = 9350.0f;
    static constexpr float LEVEL2_EXIT_X = 9600.0f;
    static constexpr int ANIM_STANDING = 0;
    static constexpr int ANIM_JUMPING = 2;
    static constexpr int ANIM_RUNNING = 3;
    static constexpr int MOVE_STANDING = 1; // bit 0 of moveFlags
    static constexpr int MOVE_RESET = 4;    // bit 2 of moveFlags

    // Opens the wall-jump window while it is pending; 50 ms after the last wall contact it runs
    // and closes it. Run or removed, it also forgets its slot so that no later contact removes
    // whatever task holds that slot by then.
    class WallJump : public _TIME::TimerTask {
    public:
        static constexpr float DELAY = 50.0f;
        WallJump(bool& flag, int& slot);
        WallJump(const WallJump& other) = default;
        void run() override;
        void onRemove() override;
        TimerTask* clone() const override { return new WallJump(*this); }

        bool& flag;
        int& slot;
    };

    Player(const Vector3& start, SpriteDefinition& definition);
    ~Player() override;
    Player(const Player&) = delete;

    void initWeapons();
    // Back to the state of a new game (position and health come with the level load).
    void startOver();
    // The weapon in use; never null once built (slot 0 always holds the fists).
    Weapon* getCurrentWeapon() const { return weapons[static_cast<std::size_t>(currentWeapon)]; }
    Weapon* getWeapon(int slot) const { return weapons[static_cast<std::size_t>(slot)]; }
    void addScore(int points) { score += points; }
    int getScore() const { return score; }
    float getHealth() const { return health; }
    // In hundredths of full health; negative hurts. At 0 or below the game is over.
    void changeHealth(float amount);
    void restoreHealth();
    void resetPosition();
    void jump(float vy);
    void wallJump();
    void giveWeapon(int kind, int amount);
    void equipKatana();
    void cycleWeapon(int step);
    // The crosshair's centre on the screen.
    void aim(const Vector3& cursor);
    // The target (world pixels) is handed on but no weapon uses it.
    void shoot(const Vector3& target);
    void playHurtSound();
    void toggleGodMode() { godMode = !godMode; }

    void flip() override;
    void applyForces() override;
    void move(float step) override;
    void moveWithinScreen(float step);
    void chooseGroundAnimation();
    // The current weapon's animation first, then the player's own.
    bool advance() override;

    void onType0(CollisionResult& contact) override;
    void onType1(CollisionResult& contact) override;
    void onType11(CollisionResult& contact) override;
    void onType7(CollisionResult& contact) override;
    void onType24(CollisionResult& contact) override;
    void onType25(CollisionResult& contact) override;
    void onType29(CollisionResult& contact) override;
    void onType30(CollisionResult& contact) override;
    void onType31(CollisionResult& contact) override;
    void onType36(CollisionResult& contact) override;
    void onType37(CollisionResult& contact) override;
    void onType39(CollisionResult& contact) override;

    int moveFlags = MOVE_RESET;
    float health = 1.0f;
    int currentWeapon = PUNCH;
    std::array<Weapon*, WEAPON_SLOTS> weapons{};
    int jumpCount = 0;
    bool wallJumpWindow = false;
    int wallJumpTask = NO_TASK;
    bool godMode = false;
    int score = 0;

private:
    void placeCurrentWeapon();
    void holdInFacingHand();
    void setHealthBar();
    void clearWeapons();
};

} // namespace _PLAYER
