#pragma once

#include <cstdint>

#include "Player/Weapon.h"
#include "Time/TimerTask.h"

namespace _PLAYER {

// A gun: ammunition and a muzzle that turns with the weapon's image, so shots leave the visible
// barrel in the direction it points.
class RangedWeapon : public Weapon {
public:
    RangedWeapon(SpriteDefinition& definition, const Vector3& grip, float cooldown, float aimLimit,
                 int attackAnimation, const Vector3& muzzle, int ammoCount);

    int ammo() const override { return ammoCount; }
    void addAmmo(int n) override { ammoCount += n; }

    // The muzzle turned by the weapon's local matrix (a row vector times the upper-left 2x2).
    Vector3 muzzleOffset() const;
    struct Shot {
        Vector3 direction; // not normalised
        Vector3 spawnPoint;
    };
    Shot computeShot(const Vector3& target) const;
    // Turns the gun so that the line its shots fly along passes through the target.
    void aimAt(const Vector3& target) override;

    int ammoCount;
    Vector3 muzzle;

protected:
    // Cooldown restart, recoil animation, one bullet of the given animation, its sound.
    void fireSingle(int bulletAnimation, int soundId);
};

class Pistol : public RangedWeapon {
public:
    Pistol();
    void attack(const Vector3& target) override;
};

class Automatic : public RangedWeapon {
public:
    Automatic();
    void attack(const Vector3& target) override;
};

// A fan of `shotCount` bullets around the barrel direction, `spreadStep` apart in world axes.
class SpreadShot : public RangedWeapon {
public:
    SpreadShot(float angle, std::uint32_t shotCount);
    void attack(const Vector3& target) override;

    Vector3 spreadStep;
    std::uint32_t shotCount;
};

// One accepted click starts an 820 ms charge; a later accepted click fires one shot that passes
// through everything.
class EmpGun : public RangedWeapon {
public:
    static constexpr int IDLE = 0;
    static constexpr int CHARGING = 1;
    static constexpr int CHARGED = 2;
    static constexpr float CHARGE_TIME = 820.0f;
    static constexpr float SHOT_RISE = 90.0f;

    class ChargeTask : public _TIME::TimerTask {
    public:
        explicit ChargeTask(EmpGun* gun);
        ChargeTask(const ChargeTask& other) = default;
        void run() override;
        // A charge cut short (a level load clears every task) leaves the gun idle, not stuck.
        void onRemove() override;
        TimerTask* clone() const override { return new ChargeTask(*this); }

        EmpGun* gun;
    };

    EmpGun();
    // A charge still pending must not outlive its gun.
    ~EmpGun() override;
    void attack(const Vector3& target) override;
    void addAmmo(int) override {}

    int chargeState = IDLE;

private:
    // Only to cancel the charge when the gun goes; the game itself never looks it up.
    int chargeTaskSlot = -1;
};

} // namespace _PLAYER
