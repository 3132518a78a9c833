#include <gtest/gtest.h>

#include "AI/Drone.h"
#include "AI/MobileTurret.h"
#include "AIWorld.h"

namespace {

using _AI::Drone;
using _AI::Enemy;
using _AI::MobileTurret;

class EnemyMovesTest : public aitest::AIWorld {
protected:
    // The enemy shots made since the last call (position and velocity), which then leave.
    std::vector<std::pair<Vector3, Vector3>> newShots() {
        std::vector<std::pair<Vector3, Vector3>> shots;
        game.applySpriteChanges();
        for (_SPRITE::Sprite* s : spritesOf(4)) {
            shots.emplace_back(s->position, s->velocity);
            game.removeSprite(s);
        }
        game.applySpriteChanges();
        return shots;
    }
};

// A player on its left: the turret walks left, then stands and fires from its left-hand muzzle
// along -x. Its height is held: only its own decisions move it here.
TEST_F(EnemyMovesTest, MobileTurretFiresLeftFromItsLeftMuzzleWhileFacingLeft) {
    auto* turret = spawn<MobileTurret>(560.0f, 252.0f);
    player->position = Vector3(300.0f, 252.0f, 0.0f);
    game.mFrameTime = static_cast<float>(FRAME_MS);
    int shots = 0;
    for (int f = 0; f < 120; ++f) {
        advance(FRAME_MS);
        turret->think();
        turret->position.x += turret->velocity.x * static_cast<float>(FRAME_MS);
        for (const auto& [at, velocity] : newShots()) {
            ++shots;
            EXPECT_FALSE(turret->isFacingRight());
            EXPECT_LT(velocity.x, 0.0f) << "along -x";
            EXPECT_FLOAT_EQ(velocity.y, 0.0f);
            EXPECT_FLOAT_EQ(at.x, turret->position.x - 20.0f) << "the left-hand muzzle";
            EXPECT_FLOAT_EQ(at.y, turret->position.y + 10.0f);
        }
    }
    EXPECT_LT(turret->position.x, 560.0f) << "it walked toward the player first";
    EXPECT_EQ(turret->getState(), Enemy::STATE_ATTACK);
    EXPECT_GT(shots, 5);
}

// While attacking: back down from the top band, climb toward a player above, and hold the
// vertical speed with the player level or below.
TEST_F(EnemyMovesTest, AttackingDroneFollowsThePlayersHeightBelowItsBand) {
    moveCamera(0, 100);
    auto* drone = spawn<Drone>(300.0f, 200.0f);
    struct Case {
        float belowTop; // drone y - camera top
        float playerDy; // player y - drone y
        float vyBefore;
        float vy;
    };
    const Case cases[] = {
        // In the band: down, even with the player above; and just inside it.
        {5.0f, -50.0f, -0.2f, 0.2f},
        {9.9f, 80.0f, 0.0f, 0.2f},
        // Below the band with the player above: climb.
        {10.0f, -50.0f, 0.2f, -0.2f},
        {150.0f, -1.0f, 0.0f, -0.2f},
        // The player below or level with it: unchanged.
        {150.0f, 80.0f, -0.2f, -0.2f},
        {150.0f, 80.0f, 0.2f, 0.2f},
        {150.0f, 0.0f, 0.2f, 0.2f},
    };
    for (const Case& c : cases) {
        drone->state = Enemy::STATE_ATTACK;
        drone->position = Vector3(300.0f, 100.0f + c.belowTop, 0.0f);
        drone->velocity = Vector3(-0.1f, c.vyBefore, 0.0f);
        player->position = Vector3(350.0f, drone->position.y + c.playerDy, 0.0f);
        drone->attack();
        EXPECT_FLOAT_EQ(drone->velocity.y, c.vy)
            << "band " << c.belowTop << ", player " << c.playerDy << ", from " << c.vyBefore;
    }
}

} // namespace
