#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <utility>

#include "AI/Doctor.h"
#include "AI/Dread.h"
#include "AI/Mech.h"
#include "BossWorld.h"

namespace {

using _AI::Doctor;
using _AI::Dread;
using _AI::Mech;

class BossMovesTest : public aitest::BossWorld {
protected:
    struct Shot {
        Vector3 position, velocity;
    };
    // The enemy shots made since the last call, which then leave the game.
    std::vector<Shot> newShots() {
        std::vector<Shot> shots;
        game.applySpriteChanges();
        for (_SPRITE::Sprite* s : spritesOf(4)) {
            shots.push_back({s->position, s->velocity});
            game.removeSprite(s);
        }
        game.applySpriteChanges();
        return shots;
    }
    // One frame of the boss's own decisions: it thinks, then moves along x by the velocity it
    // chose; its height is held (no floor is needed and the view keeps it).
    void decide(_AI::Enemy& boss, double ms = FRAME_MS) {
        advance(ms);
        game.mFrameTime = static_cast<float>(ms);
        boss.think();
        boss.position.x += boss.velocity.x * static_cast<float>(ms);
    }
    // The slope dy/dx of a direction, to compare aims whatever the shot's speed.
    static float slope(const Vector3& v) { return v.y / v.x; }
};

// State 1: a fan of three, a walk left to mid-screen, a second fan, a walk back right until
// part of it leaves the view, and the cycle starts over with a fan.
TEST_F(BossMovesTest, MechAdvancesToMidScreenFansAndWalksBackOutOfView) {
    player->position = Vector3(40.0f, 352.0f, 0.0f);
    auto* mech = spawn<Mech>(450.0f, 352.0f);
    mech->setAttackState(1);
    std::vector<float> fans;          // the Mech's x at each fan
    std::vector<float> moves[3] = {}; // x steps after each fan
    for (int f = 0; f < 1000 && fans.size() < 3; ++f) {
        const Vector3 at = mech->position;
        decide(*mech);
        const auto shots = newShots();
        if (shots.empty()) {
            ASSERT_FALSE(fans.empty()) << "the cycle opens with a fan";
            moves[fans.size() - 1].push_back(mech->position.x - at.x);
            continue;
        }
        ASSERT_EQ(shots.size(), 3u) << "a fan of three";
        EXPECT_EQ(mech->velocity.x, 0.0f) << "it stands to fire";
        fans.push_back(at.x);
        for (std::size_t k = 0; k < 3; ++k) {
            const float heights[3] = {0.0f, 220.0f, 479.0f};
            EXPECT_FLOAT_EQ(shots[k].position.x, at.x - 2.0f) << "fan " << fans.size();
            EXPECT_FLOAT_EQ(shots[k].position.y, at.y + 120.0f) << "from its low guns";
            EXPECT_LT(shots[k].velocity.x, 0.0f);
            EXPECT_NEAR(slope(shots[k].velocity), (heights[k] - at.y) / -638.0f, 1e-4);
        }
    }
    ASSERT_EQ(fans.size(), 3u);
    EXPECT_EQ(fans[0], 450.0f);
    ASSERT_FALSE(moves[0].empty());
    for (float dx : moves[0]) {
        EXPECT_LT(dx, 0.0f) << "walks left to mid-screen";
    }
    const float centre = fans[1] + 16.0f;
    EXPECT_LE(centre, 320.0f) << "the second fan at mid-screen";
    EXPECT_GT(centre, 320.0f - 0.1f * static_cast<float>(FRAME_MS) - 0.01f)
        << "and not a step later";
    ASSERT_FALSE(moves[1].empty());
    for (float dx : moves[1]) {
        EXPECT_GT(dx, 0.0f) << "walks back right";
    }
    EXPECT_GT(fans[2] + 32.0f, 640.0f) << "the cycle restarts once part of it is out of view";
}

// State 5 by the attack timer: dash left for 1 s, stand 1 s, dash right 1 s, stand 1 s, again.
TEST_F(BossMovesTest, MechDashesLeftStandsDashesRightStandsAndStartsOver) {
    player->position = Vector3(40.0f, 352.0f, 0.0f);
    auto* mech = spawn<Mech>(450.0f, 352.0f);
    mech->setAttackState(5);
    struct Phase {
        double from, to; // ms on the attack timer
        int direction;   // -1 left, 0 standing, +1 right
    };
    const Phase phases[] = {
        {0, 1000, -1}, {1000, 2000, 0}, {2000, 3000, 1}, {3000, 4000, 0}, {4020, 4500, -1},
    };
    double t = 0.0;
    for (const Phase& p : phases) {
        bool moved = false;
        while (t + FRAME_MS < p.to) {
            const float x = mech->position.x;
            decide(*mech);
            t += FRAME_MS;
            if (t <= p.from + FRAME_MS) {
                continue; // the frame across a change of phase
            }
            const float dx = mech->position.x - x;
            if (p.direction == 0) {
                EXPECT_EQ(mech->velocity.x, 0.0f) << "stands at " << t << " ms";
                EXPECT_EQ(dx, 0.0f) << t;
            } else {
                EXPECT_EQ(dx > 0.0f ? 1 : dx < 0.0f ? -1 : 0, p.direction) << "at " << t << " ms";
                EXPECT_LE(std::fabs(mech->velocity.x), _SPRITE::Sprite::MAX_SPEED_X);
                moved = true;
            }
        }
        if (p.direction != 0) {
            EXPECT_TRUE(moved) << p.from;
        }
    }
    EXPECT_EQ(mech->attackState, 5);
    EXPECT_TRUE(newShots().empty()) << "the dash fires nothing";
}

// Its aimed guns point 50 px left of and 75 px above the player's position, from 100 px
// (aimed) and 60 px (low) below its own.
TEST_F(BossMovesTest, DreadAimsLeftOfAndAboveThePlayersPosition) {
    game.mLevel = 2;
    auto* dread = spawn<Dread>(500.0f, 1750.0f);
    player->position = Vector3(120.0f, 1900.0f, 0.0f);
    const Vector3 aim(120.0f - 50.0f - 500.0f, 1900.0f - 75.0f - 1750.0f, 0.0f);
    struct Case {
        int pattern;
        float muzzleDy;
    };
    for (const Case c : {Case{2, 100.0f}, Case{3, 60.0f}, Case{4, 100.0f}}) {
        dread->setAttackState(c.pattern);
        dread->think();
        const auto shots = newShots();
        ASSERT_FALSE(shots.empty()) << "pattern " << c.pattern;
        const Shot& aimed = shots.front(); // the frenzy's aimed shot comes first
        EXPECT_FLOAT_EQ(aimed.position.x, 500.0f) << "pattern " << c.pattern;
        EXPECT_FLOAT_EQ(aimed.position.y, 1750.0f + c.muzzleDy) << "pattern " << c.pattern;
        EXPECT_LT(aimed.velocity.x, 0.0f);
        EXPECT_NEAR(slope(aimed.velocity), slope(aim), 1e-4) << "pattern " << c.pattern;
    }
}

class DoctorMovesTest : public BossMovesTest {
protected:
    DoctorMovesTest() {
        game.mLevel = 3;
        player->position = Vector3(300.0f, -1600.0f, 0.0f); // inside the rooftop's locked view
    }
    // One frame with the animations advanced; the Doctor's height is held.
    void play(Doctor& doctor, double ms = 50.0) {
        doctor.advance();
        decide(doctor, ms);
    }
};

// After its strike it backs away from the player, facing away and walking, until part of it
// is out of view; only then does it teleport behind the player.
TEST_F(DoctorMovesTest, BacksOffToTheEdgeOfTheViewThenTeleports) {
    for (const float dx : {30.0f, -30.0f}) {
        auto* doctor = spawn<Doctor>(player->position.x + dx, player->position.y);
        doctor->step = 2;
        int frames = 0;
        while (doctor->step == 2 && frames < 500) {
            const float x = doctor->position.x;
            play(*doctor);
            ++frames;
            if (doctor->step != 2) {
                break;
            }
            if (frames > 1) { // the sprite's turn check acts on the first push from standing
                EXPECT_EQ(doctor->isFacingRight(), dx > 0.0f) << "faces away, frame " << frames;
            }
            EXPECT_EQ(doctor->getAnimation(), Doctor::ANIM_WALKING);
            EXPECT_EQ(doctor->position.x > x, dx > 0.0f) << "walks away, frame " << frames;
        }
        ASSERT_EQ(doctor->step, 3) << dx;
        const Rectangle r = doctor->getRect();
        EXPECT_TRUE(dx > 0.0f ? r.right > 640 : r.left < 0) << "out of view on its side";
        EXPECT_GT(frames, 5) << "it walked there";
        play(*doctor);
        EXPECT_FALSE(doctor->ready) << "the teleport behind begins on the next frame";
        EXPECT_EQ(doctor->getAnimation(), Doctor::ANIM_TELEPORT_OUT);
        ai.removeEnemy(doctor);
        game.applySpriteChanges();
        frame();
    }
}

// Phase 2: runs of 2 to 4 jumps across the screen, the count drawn from the generator, ending
// behind the player with a slash, in front with a strike, or above it, striking once it has
// dropped within reach.
TEST_F(DoctorMovesTest, PhaseTwoJumpsAcrossThenEndsBehindInFrontOrAbove) {
    // The draw r gives 5 jumps in all if r mod 3 is 0, else 4 if r mod 4 is 0, else 3: a seed
    // whose first draw leaves the given remainder mod 12.
    auto seedFor = [](int remainder) {
        for (unsigned seed = 1;; ++seed) {
            std::srand(seed);
            if (std::rand() % 12 == remainder) {
                return seed;
            }
        }
    };
    struct Case {
        int remainder, total, finalKind, attack;
    };
    const Case cases[] = {
        {1, 3, Doctor::BEHIND, Doctor::ANIM_SLASH},
        {2, 3, Doctor::BEHIND, Doctor::ANIM_SLASH}, // even, but not a multiple of 4
        {4, 4, Doctor::IN_FRONT, Doctor::ANIM_STRIKE},
        {8, 4, Doctor::IN_FRONT, Doctor::ANIM_STRIKE},
        {9, 5, Doctor::ABOVE, Doctor::ANIM_STRIKE}, // odd, a multiple of 3
        {0, 5, Doctor::ABOVE, Doctor::ANIM_STRIKE}, // a multiple of 3 and of 4
    };
    for (const Case& c : cases) {
        player->position = Vector3(300.0f, -1600.0f, 0.0f);
        player->stop();
        auto* doctor = spawn<Doctor>(500.0f, player->position.y);
        doctor->health = 900.0f;
        doctor->phase = 2;
        doctor->resetSequence();
        std::srand(seedFor(c.remainder));
        std::vector<int> kinds; // the kind of each jump, as it lands
        bool attacked = false;
        int framesAbove = 0;
        for (int f = 0; f < 400 && !attacked; ++f) {
            const int before = doctor->getAnimation();
            play(*doctor);
            if (doctor->getAnimation() == Doctor::ANIM_TELEPORT_IN &&
                before != Doctor::ANIM_TELEPORT_IN) {
                kinds.push_back(doctor->teleportKind);
            }
            // Above the player it waits out of reach, then strikes once it has dropped.
            if (c.finalKind == Doctor::ABOVE && kinds.size() == 5u && doctor->ready &&
                ++framesAbove <= 5) {
                EXPECT_NE(doctor->getAnimation(), Doctor::ANIM_STRIKE) << "out of reach above";
                EXPECT_TRUE(doctor->started) << "still in its run";
                EXPECT_LT(doctor->position.y, player->position.y - 45.0f);
                if (framesAbove == 5) {
                    doctor->position.y = player->position.y;
                }
            }
            attacked = doctor->getAnimation() == c.attack;
        }
        ASSERT_TRUE(attacked) << c.total << " jumps, draw " << c.remainder << " mod 12";
        std::vector<int> expected(static_cast<std::size_t>(c.total - 1), Doctor::ACROSS);
        expected.push_back(c.finalKind);
        EXPECT_EQ(kinds, expected) << c.total << " jumps, draw " << c.remainder << " mod 12";
        ai.removeEnemy(doctor);
        game.applySpriteChanges();
        frame();
    }
}

} // namespace
