// A fight with more actors alive than the tick timer has handles: the requests that find every
// handle taken fail, and the game must neither crash nor stay stuck once the crowd is gone.
#include "AI/AIWorld.h"
#include "AI/Cyborg.h"
#include "AI/Drone.h"

namespace {

int handlesInUse(const TickTimer& timer) {
    int used = 0;
    for (int h = 0; h < TickTimer::MAX_HANDLES; ++h) {
        used += timer.handleInUse(h) ? 1 : 0;
    }
    return used;
}

// The player is held where it starts, so that the fight stays around it and nobody is culled
// for being too far away.
class ExhaustedTimers : public aitest::AIWorld {
protected:
    // One step as the main loop runs it, animations included.
    void fightFrame() {
        player->resetPosition();
        frame();
        graphics.update();
    }
};

TEST_F(ExhaustedTimers, AFightBeyondTheHandlesRunsOnAndTheGameRecoversWhenTheCrowdIsGone) {
    const int baseline = handlesInUse(timer);
    // Every actor wants a handle for its animation and enemies one more for their decisions:
    // 130 drones around the player ask for far more than there are, and their shots
    // for more still.
    for (int i = 0; i < 130; ++i) {
        spawn<_AI::Drone>(150.0f + static_cast<float>(i % 20) * 16.0f,
                          120.0f + static_cast<float>(i / 20) * 12.0f);
    }
    ASSERT_EQ(handlesInUse(timer), TickTimer::MAX_HANDLES) << "the handles must run out";
    // Three seconds of fighting: enemies swing and shoot, their shots want handles too.
    for (int f = 0; f < 150; ++f) {
        fightFrame();
    }
    EXPECT_EQ(handlesInUse(timer), TickTimer::MAX_HANDLES);

    // The crowd dies, with or without a handle for its dying animation.
    for (_AI::Enemy* e : std::vector<_AI::Enemy*>(ai.enemies.begin(), ai.enemies.end())) {
        e->adjustHealth(-1000.0f);
    }
    for (int f = 0; f < 250 && !ai.enemies.empty(); ++f) {
        fightFrame();
    }
    EXPECT_TRUE(ai.enemies.empty()) << ai.enemies.size() << " enemies never finished dying";
    // Their shots fly off or hit; give them time to leave.
    for (int f = 0; f < 500 && spritesOf(AI::ENEMY_SHOT_DEFINITION).size() > 0; ++f) {
        fightFrame();
    }
    EXPECT_TRUE(spritesOf(AI::ENEMY_SHOT_DEFINITION).empty());
    EXPECT_EQ(handlesInUse(timer), baseline) << "every handle of the crowd comes back";

    // Recovered: a new enemy gets its handles and acts on time again.
    auto* fresh = spawn<_AI::Cyborg>(260.0f, 200.0f);
    EXPECT_EQ(handlesInUse(timer), baseline + 2);
    EXPECT_NE(fresh->timer, TickTimer::NO_HANDLE);
    EXPECT_NE(fresh->getTimerHandle(), TickTimer::NO_HANDLE);
    const int before = fresh->getFrame();
    bool moved = false;
    for (int f = 0; f < 20 && isLive(fresh) && !moved; ++f) {
        fightFrame();
        moved = isLive(fresh) && fresh->getFrame() != before;
    }
    EXPECT_TRUE(moved) << "the new enemy's animation runs (live: " << isLive(fresh) << ")";
}

} // namespace
