#include "AI/Doctor.h"
#include "AI/Dread.h"
#include "AI/Mech.h"
#include "AI/SpawnPoint.h"

namespace _AI {

// The boss of each level, built from a physical object at the point's position (moved off a
// player it would appear on); none elsewhere.
Enemy* buildBoss(int level, const Vector3& position) {
    switch (level) {
    case 1:
        return new Mech(_PHYSICS::PhysicalObject(Boss::prepareArena(Mech::DEFINITION, position)));
    case 2:
        return new Dread(_PHYSICS::PhysicalObject(Boss::prepareArena(Dread::DEFINITION, position)));
    case 3:
        return new Doctor(
            _PHYSICS::PhysicalObject(Boss::prepareArena(Doctor::DEFINITION, position)));
    default:
        return nullptr;
    }
}

} // namespace _AI
