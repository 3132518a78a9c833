/*
 * Drives the weapons against a simulated clock and checks what an attack leaves behind: animation
 * and frame, ammo, orientation and the bullets queued. The fixture's advance moves the clock, and
 * an attack made too soon is dropped without any report, so the tests read the state afterwards to
 * learn whether it was accepted. A new weapon is subject to its cooldown too, which is why a test
 * advances the clock before the first attack that is meant to succeed. Cadence and the charge
 * sequence go through the player's shoot; the other attacks are made on the weapon directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AI/Bullet.h"
#include "AI/EmpBullet.h"
#include "Graphics/Transformable.h"
#include "Player/MeleeWeapons.h"
#include "Player/PlayerFixture.h"
#include "Player/RangedWeapon.h"

namespace {

using namespace _PLAYER;
using playertest::PlayerWorld;

class WeaponTest : public PlayerWorld {
protected:
    // Queued bullets, oldest first.
    std::vector<_AI::Bullet*> bullets() {
        std::vector<_AI::Bullet*> out;
        for (auto* s : shots()) {
            // The cast gives null for a shot that is not a Bullet: the list keeps its length and
            // order, but a test that dereferences an entry relies on its type.
            out.push_back(dynamic_cast<_AI::Bullet*>(s));
        }
        return out;
    }
};

// An attack is accepted only when strictly more than the cooldown has passed.
TEST_F(WeaponTest, PunchCooldownEdges) {
    Punch punch;
    advance(500.0);
    punch.attack(Vector3());
    EXPECT_EQ(punch.getAnimation(), 0) << "exactly 500 ms after construction is refused";
    // The clock now stands at 500.5 ms. The refused attack must not have restarted the cooldown,
    // or this one would come 0.5 ms after it and be refused too.
    advance(0.5);
    punch.attack(Vector3());
    EXPECT_EQ(punch.getAnimation(), 1);
    // Cleared by hand, because an animation still at 1 from the accepted attack would hide whether
    // the next one was refused.
    punch.setAnimation(0);
    advance(500.0);
    punch.attack(Vector3());
    EXPECT_EQ(punch.getAnimation(), 0) << "exactly 500 ms after the last attack is refused";
    advance(0.5);
    punch.attack(Vector3());
    EXPECT_EQ(punch.getAnimation(), 1);
    EXPECT_EQ(punch.ammo(), 1);
}

TEST_F(WeaponTest, SecondKatanaSwingStartsFromTheFirstFrame) {
    Katana katana;
    advance(301.0);
    katana.attack(Vector3());
    ASSERT_EQ(katana.getAnimation(), 1);
    advance(150.0);
    katana.advance();
    ASSERT_EQ(katana.getFrame(), 1);
    // 350 ms after the first swing a second one is accepted. The animation number is 1 before and
    // after, so the frame going back from 1 to 0 shows the restart.
    advance(200.0);
    katana.attack(Vector3());
    EXPECT_EQ(katana.getAnimation(), 1);
    EXPECT_EQ(katana.getFrame(), 0);
}

TEST_F(WeaponTest, PlaceAtInBothFacings) {
    Katana katana;
    katana.placeAt(Vector3(100, 200, 0));
    // Facing right the katana sits at (-6, +2) from the given point, facing left at (+6, +3): x is
    // mirrored, but y differs by one as well.
    EXPECT_EQ(katana.position, Vector3(94, 202, 0));
    katana.flip();
    katana.placeAt(Vector3(100, 200, 0));
    EXPECT_EQ(katana.position, Vector3(106, 203, 0));
}

TEST_F(WeaponTest, AimLimitTiltsTheFistsOnlyAndZeroKeepsTheOrientation) {
    const auto pointing = [](const Vector3& d) {
        // A bare Transformable without a pivot gives the matrix that setDirection makes of a
        // vector. The expected values thus come from the same arithmetic and can be compared
        // exactly.
        struct Probe : _GRAPHICS::Transformable {
            const Vector3* getPivot() const override { return nullptr; }
        } p;
        p.setDirection(d);
        return p.local;
    };
    Punch punch;
    Katana katana;
    punch.aim(Vector3(0.2f, 0.98f, 0));
    EXPECT_EQ(punch.local, pointing(Vector3(3.5f, 0.98f, 0)));
    katana.aim(Vector3(0.2f, 0.98f, 0));
    EXPECT_EQ(katana.local, pointing(Vector3(0.2f, 0.98f, 0)));
    katana.aim(Vector3(0, 0, 0));
    EXPECT_EQ(katana.local, pointing(Vector3(0.2f, 0.98f, 0))) << "no direction: kept";

    // Facing left: the limit mirrors, y is reversed and the picture flipped vertically.
    punch.flip();
    punch.aim(Vector3(0.5f, 0.3f, 0));
    _GRAPHICS::Matrix expected = pointing(Vector3(-3.5f, -0.3f, 0));
    expected = expected * _GRAPHICS::Matrix::diag(1.0f, -1.0f, -1.0f, 1.0f);
    EXPECT_EQ(punch.local, expected);
}

// At 60 passes a second a held button asks every 16.7 ms: the automatic fires on every fifth
// pass (four passes are not more than 75 ms), the pistol on every sixteenth.
TEST_F(WeaponTest, PistolAndAutomaticCadence) {
    const struct {
        int slot;
        int everyPass;
    } cases[] = {{1, 16}, {2, 5}};
    for (const auto& c : cases) {
        player().giveWeapon(Player::KIND_AUTOMATIC, 0);
        player().currentWeapon = c.slot;
        auto* gun = static_cast<RangedWeapon*>(player().getCurrentWeapon());
        gun->ammoCount = 100;
        // Restarting the cooldown here makes pass 1 one frame after it began, whatever time went
        // by before. For the pistol, 15 passes are about 250 ms and must be refused, 16 are 266.7
        // ms and must fire.
        timer().restart(static_cast<unsigned>(gun->cooldownTimer));
        std::vector<int> fired;
        for (int pass = 1; pass <= 3 * c.everyPass; ++pass) {
            advance(1000.0 / 60.0);
            const int before = gun->ammoCount;
            player().shoot(Vector3());
            if (gun->ammoCount != before) {
                fired.push_back(pass);
            }
        }
        EXPECT_EQ(fired, (std::vector<int>{c.everyPass, 2 * c.everyPass, 3 * c.everyPass}))
            << "slot " << c.slot;
    }
}

TEST_F(WeaponTest, PistolShotLeavesTheTurnedMuzzleAlongTheBarrel) {
    Pistol pistol;
    pistol.ammoCount = 1;
    pistol.placeAt(Vector3(100, 100, 0));
    pistol.aim(Vector3(0, 1, 0)); // straight up on screen
    advance(251.0);
    pistol.attack(Vector3());
    auto shots = bullets();
    ASSERT_EQ(shots.size(), 1u);
    const Vector3 offset = pistol.muzzleOffset();
    EXPECT_NEAR(offset.x, 3.0f, 1e-4);
    EXPECT_NEAR(offset.y, -45.0f, 1e-4);
    EXPECT_EQ(shots[0]->position, pistol.position + offset);
    // The bullet flies along the line from the weapon's position to its muzzle, (3, -45), not
    // along the aim itself. That line is 45.1 long, so y gets 45 / 45.1 = 0.998 of the speed.
    EXPECT_NEAR(shots[0]->velocity.y, -_AI::Bullet::SPEED * 45.0f / std::hypot(3.0f, 45.0f), 1e-6);
    EXPECT_EQ(shots[0]->getAnimation(), 0);
    EXPECT_EQ(pistol.ammo(), 0);
    advance(300.0);
    pistol.attack(Vector3());
    EXPECT_EQ(bullets().size(), 1u) << "an empty gun fires no more";
}

TEST_F(WeaponTest, SpreadShotFansFiveBulletsAndTakesFive) {
    SpreadShot spread(0.15707962f, 5);
    spread.grip = Vector3(0, 0, 0);
    spread.muzzle = Vector3(10, 0, 0); // barrel along (1, 0)
    advance(301.0);
    spread.attack(Vector3());
    auto shots = bullets();
    ASSERT_EQ(shots.size(), 5u);
    const float s = spread.spreadStep.x, c = spread.spreadStep.y;
    EXPECT_NEAR(s, 0.1564f, 1e-4);
    EXPECT_NEAR(c, 0.9877f, 1e-4);
    for (int i = 0; i < 5; ++i) {
        // k runs from -2 to 2, and k steps are added to the barrel vector (10, 0) before
        // normalising. For i = 0 that is (9.69, -1.98), direction (0.980, -0.200); for i = 2 it is
        // the barrel itself. As the step has an x part too, the halves of the fan are not exact
        // mirror images.
        const float k = static_cast<float>(i - 2);
        const Vector3 expected(10.0f + k * s, k * c, 0.0f);
        const float length = std::hypot(expected.x, expected.y);
        EXPECT_NEAR(shots[i]->direction.x, expected.x / length, 1e-5) << i;
        EXPECT_NEAR(shots[i]->direction.y, expected.y / length, 1e-5) << i;
        EXPECT_EQ(shots[i]->getAnimation(), 2);
    }
    EXPECT_EQ(spread.ammo(), 15);
    for (int shot = 0; shot < 4; ++shot) {
        advance(301.0);
        spread.attack(Vector3());
    }
    EXPECT_EQ(bullets().size(), 20u) << "20 rounds: four shots of five, the fifth does nothing";
    EXPECT_EQ(spread.ammo(), 0);
}

// T charges; T+500 is accepted and changes nothing; T+850 fires (charged at T+820); T+1000 is
// refused; T+1200 charges again.
TEST_F(WeaponTest, EmpChargeAndFireSequence) {
    player().giveWeapon(Player::KIND_EMP_GUN, 0);
    player().currentWeapon = 4;
    auto& emp = static_cast<EmpGun&>(*player().getCurrentWeapon());
    advance(400.0);
    const double t = 0.0;
    // Times count from T, not from the previous click. T+1000 is 150 ms after the shot, T+1200 is
    // 350 ms after it, since a refused click does not restart the cooldown.
    const struct {
        double at;
        int stateAfter;
        std::size_t shotsAfter;
    } clicks[] = {{t, 1, 0}, {t + 500, 1, 0}, {t + 850, 0, 1}, {t + 1000, 0, 1}, {t + 1200, 1, 1}};
    double now = 0.0;
    for (const auto& click : clicks) {
        advance(click.at - now);
        now = click.at;
        // The state is looked at before this click, because firing takes the gun out of CHARGED.
        if (click.at == t + 850) {
            EXPECT_EQ(emp.chargeState, EmpGun::CHARGED);
            EXPECT_EQ(emp.getAnimation(), 2);
        }
        player().shoot(Vector3());
        EXPECT_EQ(emp.chargeState, click.stateAfter) << "click at T+" << click.at;
        EXPECT_EQ(bullets().size(), click.shotsAfter) << "click at T+" << click.at;
    }
    EXPECT_EQ(emp.getAnimation(), 1);
    ASSERT_EQ(bullets().size(), 1u);
    EXPECT_NE(dynamic_cast<_AI::EmpBullet*>(bullets()[0]), nullptr);
    EXPECT_EQ(bullets()[0]->getAnimation(), 3);
    EXPECT_EQ(emp.ammo(), 1);
}

TEST_F(WeaponTest, EmpShotStartsNinetyPixelsAboveTheMuzzle) {
    EmpGun emp;
    emp.placeAt(Vector3(200, 300, 0));
    emp.aim(Vector3(1, 0, 0));
    advance(301.0);
    emp.attack(Vector3());
    advance(821.0);
    ASSERT_EQ(emp.chargeState, EmpGun::CHARGED);
    emp.attack(Vector3());
    ASSERT_EQ(bullets().size(), 1u);
    const Vector3 muzzle = emp.position + emp.muzzleOffset();
    EXPECT_EQ(bullets()[0]->position, Vector3(muzzle.x, muzzle.y - 90.0f, 0));
}

TEST_F(WeaponTest, LevelLoadWhileChargingLeavesTheGunUsable) {
    EmpGun emp;
    advance(301.0);
    emp.attack(Vector3());
    ASSERT_EQ(emp.chargeState, EmpGun::CHARGING);
    timer().removeAllTasks(); // what a level load does
    // No time has passed since the tasks were removed, so the removal itself must bring the gun
    // back to IDLE; otherwise it would wait for a charge that cannot complete.
    EXPECT_EQ(emp.chargeState, EmpGun::IDLE);
    EXPECT_EQ(emp.getAnimation(), 0);
    advance(301.0);
    emp.attack(Vector3());
    EXPECT_EQ(emp.chargeState, EmpGun::CHARGING);
    advance(821.0);
    emp.attack(Vector3());
    EXPECT_EQ(bullets().size(), 1u) << "charged and fired after the load";
}

TEST_F(WeaponTest, EmpGunWithoutRoomForItsChargeStaysIdleAndGivesTheHandleBack) {
    struct Idle : _TIME::TimerTask {
        Idle() : TimerTask(1e9f, false) {}
        void run() override {}
        TimerTask* clone() const override { return new Idle(*this); }
    };
    EmpGun emp;
    int added = 0;
    while (timer().addTask(Idle()) >= 0) {
        ++added;
    }
    advance(301.0);
    int freeHandles = 0;
    for (int h = 0; h < TickTimer::MAX_HANDLES; ++h) {
        freeHandles += timer().handleInUse(h) ? 0 : 1;
    }
    // The charge needs a handle and a task. With no room for the task the handle must be released
    // again, so as many are free afterwards as before.
    emp.attack(Vector3());
    EXPECT_EQ(emp.chargeState, EmpGun::IDLE);
    int freeAfter = 0;
    for (int h = 0; h < TickTimer::MAX_HANDLES; ++h) {
        freeAfter += timer().handleInUse(h) ? 0 : 1;
    }
    EXPECT_EQ(freeAfter, freeHandles);
    timer().removeAllTasks();
    EXPECT_GT(added, 0);
}

} // namespace
