#include <gtest/gtest.h>

#include <climits>

#include "Player/PlayerFixture.h"

namespace {

using _PLAYER::Player;
using playertest::PlayerWorld;

constexpr int kSlots = Player::WEAPON_SLOTS;

// Where the wheel's own loop goes: add the whole step, wrap to slot 0 past the last slot and to
// slot 5 below the first, until a filled slot. -1 when it has not ended after many more turns
// than there are slots, i.e. it goes round for ever.
int wheelLoop(unsigned filled, int from, int step) {
    long long slot = from;
    for (int turn = 0; turn < 100; ++turn) {
        slot += step;
        slot = slot >= kSlots ? 0 : slot < 0 ? kSlots - 1 : slot;
        if ((filled & (1u << slot)) != 0) {
            return static_cast<int>(slot);
        }
    }
    return -1;
}

class WeaponWheelTest : public PlayerWorld {
protected:
    // Fills exactly the slots whose bits are set (slot 0, the fists, always).
    void holdSlots(unsigned filled) {
        const int kinds[kSlots] = {0,
                                   Player::KIND_PISTOL,
                                   Player::KIND_AUTOMATIC,
                                   Player::KIND_SPREAD_SHOT,
                                   Player::KIND_EMP_GUN,
                                   Player::KIND_KATANA};
        for (int slot = 1; slot < kSlots; ++slot) {
            auto& weapon = player().weapons[static_cast<std::size_t>(slot)];
            if ((filled & (1u << slot)) == 0) {
                delete weapon;
                weapon = nullptr;
            } else if (weapon == nullptr) {
                player().giveWeapon(kinds[slot], 0);
            }
        }
    }
    int cycle(int from, int step) {
        player().currentWeapon = from;
        player().cycleWeapon(step);
        return player().currentWeapon;
    }
};

// A fast flick of several notches lands where the whole step takes it, not one filled slot
// further along; where the loop would go round empty slots for ever the weapon stays in hand.
TEST_F(WeaponWheelTest, AFlickLandsWhereTheWholeStepTakesIt) {
    constexpr unsigned kFistsPistolSpread = 0b001011;
    constexpr unsigned kAll = 0b111111;
    constexpr unsigned kFistsPistol = 0b000011;
    constexpr unsigned kFistsAutomaticEmp = 0b010101;
    const struct {
        unsigned filled;
        int from, step, expected;
        const char* why;
    } cases[] = {
        {kAll, 1, 3, 4, "every slot filled: the step is taken as it is"},
        {kAll, 4, 2, 0, "past the last slot: slot 0, not 4 + 2 - 6"},
        {kAll, 1, -2, 5, "below the first slot: slot 5, not 1 - 2 + 6"},
        {kFistsPistolSpread, 1, 2, 3, "1 + 2 is filled"},
        {kFistsPistolSpread, 0, 2, 0, "2 and 4 empty, then past the end: the fists"},
        {kFistsPistolSpread, 3, -2, 1, "3 - 2 is filled"},
        {kFistsPistolSpread, 0, -2, 3, "5 is empty, 5 - 2 = 3 is filled"},
        {kFistsAutomaticEmp, 0, 2, 2, "0 + 2"},
        {kFistsAutomaticEmp, 2, 2, 4, "2 + 2"},
        {kFistsAutomaticEmp, 4, -3, 2, "1 is empty, then below 0: 5 is empty, 5 - 3 = 2"},
        {kFistsPistol, 1, 1, 0, "one notch still walks every slot"},
        {kFistsPistol, 0, -1, 1, "one notch back from the fists: 5, 4, 3, 2 empty, 1"},
        {kFistsPistol, 1, -4, 1, "below 0: 5 is empty, 5 - 4 = 1, back to the pistol"},
        {kFistsPistol, 1, -2, 1, "below 0: 5, then 3, both empty, then 1 again"},
        // The loop never ends here: the player keeps the weapon in hand.
        {kFistsPistol, 0, -3, 0, "5, 2, 5, ... for ever"},
        {kFistsAutomaticEmp, 4, -6, 4, "5, then 5 - 6 < 0: 5 again, for ever"},
        {kFistsPistolSpread, 3, -360, 3, "5 for ever"},
        {kFistsPistolSpread, 1, INT_MIN, 1, "5 for ever, and no overflow"},
        {kFistsPistolSpread, 3, INT_MAX, 0, "past the end at once, and no overflow"},
    };
    for (const auto& c : cases) {
        holdSlots(c.filled);
        ASSERT_NE(player().getWeapon(c.from), nullptr) << "a case starts on a weapon in hand";
        EXPECT_EQ(cycle(c.from, c.step), c.expected)
            << c.why << " (from " << c.from << " by " << c.step << ")";
    }
}

// Every layout of filled slots, every weapon in hand and every step of up to two turns of the
// wheel's slots either way: where the wheel's loop ends the wheel lands on the same slot, and
// where the loop would never end the weapon in hand is kept. Both kinds must occur.
TEST_F(WeaponWheelTest, AgreesWithTheLoopWhereverItEndsAndKeepsTheWeaponWhereItNeverDoes) {
    int ended = 0;
    int forever = 0;
    for (unsigned filled = 1; filled < (1u << kSlots); filled += 2) {
        holdSlots(filled);
        for (int from = 0; from < kSlots; ++from) {
            if ((filled & (1u << from)) == 0) {
                continue;
            }
            for (int step = -2 * kSlots - 1; step <= 2 * kSlots + 1; ++step) {
                const int loop = wheelLoop(filled, from, step);
                const int landed = cycle(from, step);
                if (loop >= 0) {
                    ++ended;
                    EXPECT_EQ(landed, loop)
                        << "slots " << filled << " from " << from << " by " << step;
                } else {
                    ++forever;
                    EXPECT_EQ(landed, from)
                        << "slots " << filled << " from " << from << " by " << step;
                }
                ASSERT_NE(player().getCurrentWeapon(), nullptr);
            }
        }
    }
    EXPECT_GT(ended, 0);
    EXPECT_GT(forever, 0);
}

// The weapon taken faces the way the player does; one kept because the loop went round does
// not change.
TEST_F(WeaponWheelTest, TheWeaponTakenFacesLikeThePlayer) {
    holdSlots(0b001011);
    player().flip();
    ASSERT_FALSE(player().isFacingRight());
    ASSERT_TRUE(player().getWeapon(3)->isFacingRight());
    EXPECT_EQ(cycle(1, 2), 3);
    EXPECT_FALSE(player().getWeapon(3)->isFacingRight());
    EXPECT_EQ(cycle(3, -360), 3);
    EXPECT_FALSE(player().getWeapon(3)->isFacingRight());
}

} // namespace
