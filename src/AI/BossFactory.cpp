#include "AI/SpawnPoint.h"

namespace _AI {

// UNFINISHED: the three bosses (the Mech on level 1, the Dread on level 2, the Doctor on
// level 3) are not built yet, so a boss point spawns nothing on any level. Each boss is built
// here from a physical object at the point's position once its class exists.
Enemy* buildBoss(int /*level*/, const Vector3& /*position*/) {
    return nullptr;
}

} // namespace _AI
