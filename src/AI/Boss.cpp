#include "AI/Boss.h"

#include <algorithm>

#include "Game/Game.h"
#include "Graphics/Graphics.h"
#include "Player/Player.h"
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

namespace {
// At the lock the boss appears at least this far from the player, wholly in the view (with this
// margin) when it can be, and the player stays this far inside the view's other edge.
constexpr int kArenaRoom = 96;
constexpr int kArenaEdgeMargin = 16;
} // namespace

// The locked camera holds the player inside the view for the whole fight, so the lock must give
// it room: a boss that would appear on or right beside the player appears farther off, and the
// view moves on toward the boss until it shows the boss whole (as far as the player, who must
// stay in the view, allows).
Vector3 Boss::prepareArena(int definition, const Vector3& spawn) {
    Graphics* graphics = gGame->mGraphics;
    const _SPRITE::Sprite* player = gGame->mPlayer;
    const auto& animations = gGame->getSpriteDefinition(definition).animations;
    if (graphics == nullptr || player == nullptr || graphics->isCameraLocked() ||
        animations.empty() || animations.front().empty()) {
        return spawn;
    }
    const int width = animations.front().front().image.width;
    const Rectangle p = player->getRect();
    Vector3 at = spawn;
    int left = static_cast<int>(at.x);
    const bool bossRight = 2 * left + width >= p.left + p.right;
    if (bossRight && left < p.right + kArenaRoom) {
        at.x += static_cast<float>(p.right + kArenaRoom - left);
    } else if (!bossRight && left + width > p.left - kArenaRoom) {
        at.x -= static_cast<float>(left + width - (p.left - kArenaRoom));
    }
    left = static_cast<int>(at.x);
    const int cameraLeft = graphics->cameraLeft();
    if (bossRight) {
        const int wanted = left + width + kArenaEdgeMargin - Graphics::kScreenWidth;
        const int allowed = p.left - kArenaEdgeMargin;
        const int target = std::min(wanted, allowed);
        if (target > cameraLeft) {
            graphics->scrollCameraBy(target - cameraLeft);
        }
    } else {
        const int wanted = left - kArenaEdgeMargin;
        const int allowed = p.right + kArenaEdgeMargin - Graphics::kScreenWidth;
        const int target = std::max(wanted, allowed);
        if (target < cameraLeft) {
            graphics->scrollCameraBy(target - cameraLeft);
        }
    }
    return at;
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
