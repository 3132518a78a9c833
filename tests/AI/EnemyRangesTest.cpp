// How near the player each kind of enemy takes it on, and how far from it each may be before it
// leaves the game.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "AI/Cyborg.h"
#include "AI/Doctor.h"
#include "AI/Dread.h"
#include "AI/Drone.h"
#include "AI/Mech.h"
#include "AI/MobileTurret.h"
#include "AI/WallTurret.h"
#include "BossWorld.h"

namespace {

using _AI::Cyborg;
using _AI::Enemy;

class EnemyRangesTest : public aitest::BossWorld {
protected:
    using Make = std::function<Enemy*(float x, float y)>;
    template <class Kind> Make maker(int level = 1) {
        return [this, level](float x, float y) -> Enemy* {
            game.mLevel = level; // a boss locks its level's arena
            return spawn<Kind>(x, y);
        };
    }
    // Takes the enemy out, so that the next case starts from a fresh one.
    void remove(Enemy* e) {
        ai.removeEnemy(e);
        game.applySpriteChanges();
    }
};

// Each reach is inclusive, both for taking the player on and for keeping at it; a hair beyond,
// the enemy tracks again. Where a case says so, the walk it then starts toward the player.
TEST_F(EnemyRangesTest, EachKindAttacksWithinItsReachAndTracksBeyondIt) {
    const Make cyborg = maker<Cyborg>(), drone = maker<_AI::Drone>(),
               turret = maker<_AI::MobileTurret>();
    struct Case {
        const char* kind;
        const Make& make;
        int from;
        float dx, dy; // the player less the enemy
        int to;
        std::optional<float> vx = {};
        std::optional<int> animation = {};
    };
    constexpr int T = Enemy::STATE_TRACK, A = Enemy::STATE_ATTACK;
    const Case cases[] = {
        {"cyborg", cyborg, T, 47.0f, 0.0f, A, 0.0f}, // in reach, no swing yet
        {"cyborg", cyborg, A, 47.0f, 0.0f, A},
        {"cyborg", cyborg, A, 47.01f, 0.0f, T, 0.3f, Cyborg::ANIM_WALKING},
        {"cyborg", cyborg, T, -47.01f, 0.0f, T, -0.3f, Cyborg::ANIM_WALKING},
        {"drone", drone, T, -900.0f, 0.0f, A},
        {"drone", drone, T, -900.5f, 0.0f, T},
        {"drone", drone, A, -900.0f, 0.0f, A},
        {"drone", drone, A, -900.5f, 0.0f, T},
        {"mobile turret", turret, T, 200.0f, 0.0f, A, 0.0f},
        {"mobile turret", turret, T, 0.0f, -200.0f, A},
        {"mobile turret", turret, A, -200.0f, 0.0f, A},
        {"mobile turret", turret, T, 200.5f, 0.0f, T},
        {"mobile turret", turret, A, 200.5f, 0.0f, T},
        {"mobile turret", turret, A, 120.0f, 160.5f, T}, // 200.4 px on a slant
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.kind << " from " << c.from << " at " << c.dx << "," << c.dy);
        Enemy* e = c.make(300.0f, 250.0f);
        e->state = c.from;
        e->setAnimation(0); // standing
        player->position = e->position + Vector3(c.dx, c.dy, 0.0f);
        e->think();
        EXPECT_EQ(e->getState(), c.to);
        if (c.vx) {
            EXPECT_FLOAT_EQ(e->velocity.x, *c.vx);
        }
        if (c.animation) {
            EXPECT_EQ(e->getAnimation(), *c.animation);
        }
        remove(e);
    }
}

// The ordinary enemy goes once farther than 960 px on either axis, the wall turret only beyond
// 1920 px in a straight line, and the bosses never. The wall turret and the Dread hold still.
TEST_F(EnemyRangesTest, EachKindLeavesOnlyBeyondItsDistance) {
    const Make drone = maker<_AI::Drone>(), wall = maker<_AI::WallTurret>(),
               doctor = maker<_AI::Doctor>(3), mech = maker<_AI::Mech>(1),
               dread = maker<_AI::Dread>(2);
    struct Case {
        const char* kind;
        const Make& make;
        float dx, dy; // the enemy less the player
        bool culled;
        bool still = false;
    };
    const Case cases[] = {
        {"drone", drone, -960.0f, 0.0f, false},
        {"drone", drone, -960.5f, 0.0f, true},
        {"drone", drone, 960.0f, 0.0f, false},
        {"drone", drone, 960.5f, 0.0f, true},
        {"drone", drone, 0.0f, -960.0f, false},
        {"drone", drone, 0.0f, -960.5f, true},
        {"drone", drone, 0.0f, 960.0f, false},
        {"drone", drone, 0.0f, 960.5f, true},
        {"wall turret", wall, -1500.0f, 0.0f, false, true},
        {"wall turret", wall, 0.0f, 1500.0f, false, true},
        {"wall turret", wall, -1920.0f, 0.0f, false, true},
        {"wall turret", wall, -1152.0f, -1536.0f, false, true}, // 1920 on a slant
        {"wall turret", wall, -1920.5f, 0.0f, true, true},
        {"doctor", doctor, 2000.0f, 0.0f, false},
        {"mech", mech, 2000.0f, 0.0f, false},
        {"dread", dread, 2000.0f, 0.0f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.kind << " at " << c.dx << "," << c.dy);
        Enemy* e = c.make(player->position.x + c.dx, player->position.y + c.dy);
        const Vector3 at = e->position;
        e->applyForces();
        EXPECT_EQ(e->removed, c.culled);
        EXPECT_EQ(isLive(e), !c.culled);
        if (c.still) {
            EXPECT_EQ(e->position, at) << "no gravity";
            EXPECT_EQ(e->velocity, Vector3(0, 0, 0));
        }
        remove(e);
    }
}

} // namespace
