#pragma once

#include "Player/Weapon.h"

namespace _PLAYER {

// The fists: always in slot 0. Damage comes from the boxes of the swing's frames.
class Punch : public Weapon {
public:
    Punch();
    void attack(const Vector3& target) override;
};

// The katana: slot 5, from a pickup or handed over when the last boss arrives.
class Katana : public Weapon {
public:
    Katana();
    void attack(const Vector3& target) override;
};

} // namespace _PLAYER
