#pragma once

#include "Item/Item.h"

namespace _ITEM {

// The six pickups. Each is built from a base item read from the item-type file and placed by
// copies; the effect always goes to the game's player.

class HealthPickup : public Item {
public:
    explicit HealthPickup(const Item& base) : Item(base) {}
    HealthPickup(const HealthPickup& other) = default;
    void apply(CollisionResult& contact) override;
    Item* cloneItem() const override { return new HealthPickup(*this); }

    float amount = 10.0f; // hundredths of full health
};

class PistolPickup : public Item {
public:
    explicit PistolPickup(const Item& base) : Item(base) {}
    PistolPickup(const PistolPickup& other) = default;
    void apply(CollisionResult& contact) override;
    Item* cloneItem() const override { return new PistolPickup(*this); }
};

class AutomaticPickup : public Item {
public:
    explicit AutomaticPickup(const Item& base) : Item(base) {}
    AutomaticPickup(const AutomaticPickup& other) = default;
    void apply(CollisionResult& contact) override;
    Item* cloneItem() const override { return new AutomaticPickup(*this); }

    int amount = 80;
};

class SpreadShotPickup : public Item {
public:
    explicit SpreadShotPickup(const Item& base) : Item(base) {}
    SpreadShotPickup(const SpreadShotPickup& other) = default;
    void apply(CollisionResult& contact) override;
    Item* cloneItem() const override { return new SpreadShotPickup(*this); }

    int amount = 60;
};

class EmpPickup : public Item {
public:
    explicit EmpPickup(const Item& base) : Item(base) {}
    EmpPickup(const EmpPickup& other) = default;
    void apply(CollisionResult& contact) override;
    Item* cloneItem() const override { return new EmpPickup(*this); }
};

// Disappears without any effect: invulnerability is only the player's own switch.
class GodPickup : public Item {
public:
    explicit GodPickup(const Item& base) : Item(base) {}
    GodPickup(const GodPickup& other) = default;
    Item* cloneItem() const override { return new GodPickup(*this); }
};

} // namespace _ITEM
