#include "AI/Doctor.h"
#include "AI/Dread.h"
#include "AI/Mech.h"
#include "AI/SpawnPoint.h"

namespace _AI {

// The boss of each level, built from a physical object at the point's position; none elsewhere.
Enemy* buildBoss(int level, const Vector3& position) {
    const _PHYSICS::PhysicalObject at(position);
    switch (level) {
    case 1:
        return new Mech(at);
    case 2:
        return new Dread(at);
    case 3:
        return new Doctor(at);
    default:
        return nullptr;
    }
}

} // namespace _AI
