/*
 * Checks what pickups do to the player when a box touches them. A test builds an item, sends it
 * contacts through a real overlap test and dispatch, then reads the player's health and weapon
 * slots and the item's visibility. The item and the touching box both lie at the origin, so they
 * overlap and the box's type alone decides whether the item is collected.
 */
#include <gtest/gtest.h>

#include "Item/Pickups.h"
#include "Physics/CollisionResult.h"
#include "Player/PlayerFixture.h"
#include "Player/RangedWeapon.h"

namespace {

using playertest::BoundingBox;
using playertest::PlayerWorld;

class PickupTest : public PlayerWorld {
protected:
    const _GRAPHICS::Image picture{0, 0, 16, 16, nullptr};

    // The tile keeps the address of picture, so picture is a fixture member and outlives the items
    // of a test.
    template <class Kind> Kind make(unsigned code) {
        return Kind(_ITEM::Item(BoundingBox(code, 0, 0, 16, 16), _GRAPHICS::Tile(0, 0, &picture)));
    }
    // A contact of a shape of the given type with the item, as the physics step hands it over.
    void touch(_ITEM::Item& item, unsigned type) {
        // Each touch needs a fresh contact: one that has been dispatched is marked as handled and
        // would not be delivered again.
        CollisionResult contact;
        BoundingBox other(type, 0, 0, 16, 16);
        item.box().overlapsBox(other, contact, &player(), &item);
        contact.dispatch();
    }
};

TEST_F(PickupTest, HealthAddsATenthUpToFull) {
    const struct {
        float before, after;
        int bar;
    } cases[] = {{0.95f, 1.0f, 162}, {0.5f, 0.6f, 97}};
    // The bar's right edge follows the capped health: 0.95 + 0.1 stops at 1.0 and gives 162, while
    // 0.5 + 0.1 gives 0.6 * 162 = 97.2, shown as 97.
    for (const auto& c : cases) {
        auto health = make<_ITEM::HealthPickup>(10);
        player().health = c.before;
        touch(health, 3);
        EXPECT_FLOAT_EQ(player().health, c.after) << c.before;
        EXPECT_FALSE(health.isVisible());
        EXPECT_EQ(graphics().getHudImage(4).right, c.bar) << c.before;
    }
}

TEST_F(PickupTest, WeaponPickupsGiveOrTopUpAndTheOthersOnlyDisappear) {
    auto spread = make<_ITEM::SpreadShotPickup>(14);
    auto second = make<_ITEM::SpreadShotPickup>(14);
    touch(spread, 3);
    ASSERT_NE(player().getWeapon(3), nullptr);
    EXPECT_EQ(player().getWeapon(3)->ammo(), 20);
    touch(second, 3);
    // A top-up is larger than the first gift: 60 rounds join the 20 that came with the weapon.
    EXPECT_EQ(player().getWeapon(3)->ammo(), 80);

    auto automatic = make<_ITEM::AutomaticPickup>(13);
    touch(automatic, 3);
    EXPECT_EQ(player().getWeapon(2)->ammo(), 20);
    auto pistol = make<_ITEM::PistolPickup>(12);
    touch(pistol, 3);
    EXPECT_EQ(player().getWeapon(1)->ammo(), 70);

    auto emp = make<_ITEM::EmpPickup>(15);
    touch(emp, 3);
    _PLAYER::Weapon* gun = player().getWeapon(4);
    ASSERT_NE(gun, nullptr);
    auto empAgain = make<_ITEM::EmpPickup>(15);
    touch(empAgain, 3);
    // The same pointer shows that a second pickup leaves the weapon in its slot instead of
    // replacing it, though the item is still used up.
    EXPECT_EQ(player().getWeapon(4), gun);
    EXPECT_FALSE(empAgain.isVisible());

    player().health = 0.5f;
    auto god = make<_ITEM::GodPickup>(17);
    touch(god, 3);
    EXPECT_FALSE(god.isVisible());
    EXPECT_FALSE(player().godMode) << "the invulnerability pickup has no effect";
    EXPECT_EQ(player().health, 0.5f);
    EXPECT_EQ(player().currentWeapon, 0) << "no pickup selects a weapon";
}

TEST_F(PickupTest, OnlyThePlayersBodyCollectsAndOnlyOnce) {
    auto health = make<_ITEM::HealthPickup>(10);
    player().health = 0.5f;
    for (unsigned type : {4u, 5u, 6u, 9u, 20u}) {
        touch(health, type);
    }
    EXPECT_TRUE(health.isVisible());
    EXPECT_EQ(player().health, 0.5f);

    touch(health, 3);
    touch(health, 3); // a second box of the body in the same step
    EXPECT_FLOAT_EQ(player().health, 0.6f);
}

TEST_F(PickupTest, CloneIsTheSameKindAtTheSamePlace) {
    auto spread = make<_ITEM::SpreadShotPickup>(14);
    spread.amount = 35;
    // The caller owns the raw pointer that cloneItem returns.
    std::unique_ptr<_ITEM::Item> copy(spread.cloneItem());
    auto* same = dynamic_cast<_ITEM::SpreadShotPickup*>(copy.get());
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->amount, 35);
    EXPECT_EQ(same->getImage(), &picture);
    EXPECT_EQ(same->box().type, 14u);
}

} // namespace
