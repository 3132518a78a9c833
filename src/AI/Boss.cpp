#include "AI/Boss.h"

#include "Game/Game.h"
#include "Graphics/Graphics.h"
#include "Time/TickTimer.h"

namespace _AI {

Boss::Boss(SpriteDefinition& definition, const _PHYSICS::PhysicalObject& prototype, float health,
           int scoreValue)
    : Enemy(definition, prototype, health, scoreValue), maxHealth(health),
      fightTimer(gGame->mTickTimer->newHandle()) {
    if (Graphics* graphics = gGame->mGraphics) {
        graphics->lockCamera(arenaTop(gGame->mLevel));
        graphics->showBossBar = true;
    }
}

Boss::~Boss() {
    if (Graphics* graphics = gGame->mGraphics) {
        graphics->unlockCamera();
        graphics->showBossBar = false;
    }
    gGame->mTickTimer->releaseHandle(fightTimer);
}

int Boss::arenaTop(int level) {
    switch (level) {
    case 2:
        return 1728;
    case 3:
        return -1838;
    default:
        return 0;
    }
}

float Boss::adjustHealth(float amount) {
    Enemy::adjustHealth(amount);
    if (Graphics* graphics = gGame->mGraphics) {
        const float perHealth = BAR_WIDTH / maxHealth;
        graphics->getHudImage(HUD_BOSS_FILL).right = static_cast<std::int32_t>(health * perHealth);
    }
    return health;
}

void Boss::returnToView(float a) {
    const Graphics* graphics = gGame->mGraphics;
    if (graphics == nullptr) {
        return;
    }
    const Rectangle r = getRect();
    if (graphics->outcode(r.left, r.top, r.right, r.bottom) == 0) {
        return;
    }
    const float cx = static_cast<float>(graphics->cameraLeft());
    const float ex = position.x;
    float push;
    if (a > 0.0f) {
        push = ex < cx ? a : -a;
    } else {
        push = ex > cx ? a : -a;
    }
    accelerateX(push);
}

} // namespace _AI
