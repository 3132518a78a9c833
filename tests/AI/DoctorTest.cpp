/*
 * Tests the level 3 boss in two ways: by running whole frames of the AI world, and by setting its
 * step, phase, ready flag or health by hand and calling think, teleport, relocate or a contact
 * handler directly. The second way reaches a late state without playing up to it. Time comes from
 * the fixture's manual clock, so waits can be checked to the millisecond. The player, the graphics
 * and the game state are shared with the boss, and several tests look for its effects there.
 */
#include <gtest/gtest.h>

#include "AI/Doctor.h"
#include "BossWorld.h"
#include "Game/Scoreboard.h"

namespace {

using _AI::Doctor;

class DoctorTest : public aitest::BossWorld {
protected:
    // The base fixture sets level 1, so the level is changed here, before a test spawns its
    // Doctor.
    DoctorTest() { game.mLevel = 3; }
    // The Doctor standing `dx` px right of the player, on the player's height.
    Doctor* doctorAt(float dx) {
        return spawn<Doctor>(player->position.x + dx, player->position.y);
    }
};

TEST_F(DoctorTest, ArrivesLockedFacingRightAndHandsThePlayerTheKatana) {
    // No frame or think runs between the spawn and the checks, so the arrival alone must bring all
    // this about.
    auto* doctor = doctorAt(200.0f);
    EXPECT_TRUE(testsupport::arenaLocked(graphics, -1838));
    EXPECT_TRUE(doctor->isFacingRight());
    EXPECT_EQ(player->currentWeapon, _PLAYER::Player::KATANA);
    EXPECT_NE(player->getWeapon(_PLAYER::Player::KATANA), nullptr);
}

TEST_F(DoctorTest, FollowsAtWalkingPaceThenWaitsBeforeItsStrike) {
    auto* doctor = doctorAt(200.0f);
    const float startX = doctor->position.x;
    for (int i = 0; i < 5; ++i) {
        frame();
    }
    EXPECT_FALSE(doctor->isFacingRight()) << "it turns toward the player";
    EXPECT_LT(doctor->velocity.x, 0.0f);
    EXPECT_GE(doctor->velocity.x, -_SPRITE::Sprite::MAX_SPEED_X);
    EXPECT_LT(doctor->position.x, startX);
    EXPECT_EQ(doctor->getAnimation(), Doctor::ANIM_WALKING);

    // Placed at exactly 40 px and stopped, so the limit itself has to count as within reach.
    doctor->position.x = player->position.x + 40.0f;
    doctor->stop();
    doctor->think();
    EXPECT_EQ(doctor->step, 1) << "within 40 px the 250 ms wait starts";
    // 249 ms falls short of the wait and 1 ms more makes exactly 250, which is already enough for
    // the strike.
    advance(249.0);
    doctor->think();
    EXPECT_NE(doctor->getAnimation(), Doctor::ANIM_STRIKE);
    advance(1.0);
    doctor->think();
    EXPECT_EQ(doctor->getAnimation(), Doctor::ANIM_STRIKE);
}

TEST_F(DoctorTest, RelocatesByKindForBothFacingsOfThePlayer) {
    auto* doctor = doctorAt(300.0f);
    const Vector3 c = player->position + player->currentImage().center;
    const float y = doctor->position.y;
    const float w = 16.0f; // half of the 32 px frame
    struct Case {
        int kind;
        bool playerRight;
        Vector3 at;
        bool facesRight;
    };
    // Positions are the frame's left edge. On the player's right the Doctor starts at the centre
    // c.x; on the left it starts 40 + 16 = 56 px before it, so its 32 px frame ends 24 px short of
    // the centre. In each case it faces the player.
    const Case cases[] = {
        {Doctor::IN_FRONT, true, {c.x, y, 0}, false},
        {Doctor::IN_FRONT, false, {c.x - 40 - w, y, 0}, true},
        {Doctor::BEHIND, true, {c.x - 40 - w, y, 0}, true},
        {Doctor::BEHIND, false, {c.x, y, 0}, false},
        {Doctor::ABOVE, true, {c.x, c.y - 92, 0}, false},
        {Doctor::ABOVE, false, {c.x - 40 - w, c.y - 92, 0}, true},
    };
    for (const Case& k : cases) {
        if (player->isFacingRight() != k.playerRight) {
            player->flip();
        }
        // ABOVE changes the height while the other kinds keep it, so each case starts again from
        // y.
        doctor->position.y = y;
        doctor->landed = true;
        doctor->relocate(k.kind);
        EXPECT_EQ(doctor->position, k.at) << "kind " << k.kind << " right " << k.playerRight;
        EXPECT_EQ(doctor->isFacingRight(), k.facesRight);
        EXPECT_FALSE(doctor->landed) << "a jump forgets the landing before it";
    }
    // Across: to the far side of the screen from where it stands.
    doctor->position.x = 500.0f;
    // The first jump ends at the view's left edge, so the second starts there and must go right,
    // to 640 - 32 = 608 px from the camera's left, where the whole frame still fits.
    doctor->relocate(Doctor::ACROSS);
    EXPECT_FLOAT_EQ(doctor->position.x, static_cast<float>(graphics.cameraLeft()));
    EXPECT_TRUE(doctor->isFacingRight());
    doctor->relocate(Doctor::ACROSS);
    EXPECT_FLOAT_EQ(doctor->position.x, static_cast<float>(graphics.cameraLeft() + 640 - 32));
    EXPECT_FALSE(doctor->isFacingRight());
}

TEST_F(DoctorTest, TeleportPlaysOutJumpsPlaysInAndEndsStanding) {
    auto* doctor = doctorAt(200.0f);
    doctor->teleport(Doctor::ACROSS);
    EXPECT_FALSE(doctor->ready);
    EXPECT_EQ(doctor->getAnimation(), Doctor::ANIM_TELEPORT_OUT);
    int calls = 0;
    // A teleport moves on only through repeated calls, here one per 100 ms animation frame. The
    // later calls pass BEHIND to show that a kind given midway is ignored, and the cap of 50 keeps
    // a stuck teleport from hanging the test.
    while (!doctor->ready && calls < 50) {
        advance(100.0);
        doctor->advance();
        doctor->teleport(Doctor::BEHIND);
        ++calls;
    }
    EXPECT_TRUE(doctor->ready);
    EXPECT_EQ(doctor->teleportKind, Doctor::ACROSS) << "the kind given when it began";
    EXPECT_EQ(doctor->getAnimation(), Doctor::ANIM_STANDING);
}

TEST_F(DoctorTest, PhasesChangeAtTwoThirdsAndAThirdOfItsHealth) {
    auto* doctor = doctorAt(300.0f);
    EXPECT_FLOAT_EQ(doctor->getHealth(), 12000.0f);
    // Two thirds of 12000 is 8000 and one third is 4000. One point above each limit keeps the old
    // phase, and the limit itself starts the new one.
    doctor->health = 8001.0f;
    doctor->think();
    EXPECT_EQ(doctor->phase, 0);
    doctor->health = 8000.0f;
    doctor->step = 3;
    doctor->ready = false;
    doctor->think();
    EXPECT_EQ(doctor->phase, 1);
    EXPECT_FALSE(doctor->ready) << "phase 1 starts its own teleport at once";
    doctor->health = 4001.0f;
    doctor->think();
    EXPECT_EQ(doctor->phase, 1);
    doctor->health = 4000.0f;
    doctor->think();
    EXPECT_EQ(doctor->phase, 2);
}

TEST_F(DoctorTest, AHitWhileLyingInWaitSendsItAwayAgain) {
    auto* doctor = doctorAt(30.0f);
    doctor->phase = 1;
    doctor->step = 1;
    doctor->ready = true;
    doctor->waitTime = 2000.0f;
    // This think starts the watch before the hit lands. The clock stands still from here on, so
    // the restart below comes from the hit and not from the 2000 ms running out.
    doctor->think();
    EXPECT_TRUE(doctor->watching);
    hit(*doctor, &_PHYSICS::Collidable::onType23);
    EXPECT_TRUE(doctor->wasHit);
    EXPECT_FLOAT_EQ(doctor->getHealth(), 12000.0f - 10.0f);
    doctor->think();
    EXPECT_EQ(doctor->step, 0) << "the sequence starts over";
    EXPECT_FALSE(doctor->wasHit);
}

TEST_F(DoctorTest, FloorContactNeverCutsAStrikeShort) {
    auto* doctor = doctorAt(30.0f);
    doctor->strike();
    CollisionResult contact;
    doctor->onType1(contact);
    EXPECT_EQ(doctor->getAnimation(), Doctor::ANIM_STRIKE);
    doctor->setAnimation(Doctor::ANIM_WALKING);
    doctor->onType1(contact);
    EXPECT_EQ(doctor->getAnimation(), Doctor::ANIM_STANDING) << "a still walker stands";
    // The contact before left it standing, so this one must start the walk again from the
    // horizontal speed alone.
    doctor->setVelocity(0.3f, _SPRITE::Sprite::KEEP);
    doctor->onType1(contact);
    EXPECT_EQ(doctor->getAnimation(), Doctor::ANIM_WALKING);
}

TEST_F(DoctorTest, ItsDefeatEndsTheGameUnlessGodMode) {
    for (bool god : {false, true}) {
        // The first pass leaves the player dead and the game over, so health and state are
        // restored before the god mode pass.
        player->restoreHealth();
        player->godMode = god;
        game.mState = Game::STATE_PLAYING;
        auto* doctor = doctorAt(300.0f);
        doctor->adjustHealth(-12000.0f);
        // The dying animation needs its frames advanced, which a plain frame() does not do. isLive
        // only compares pointers, so it can be asked about a Doctor that has already left.
        for (int i = 0; i < 20 && isLive(doctor); ++i) {
            animatedFrame(100.0);
        }
        ASSERT_FALSE(isLive(doctor));
        EXPECT_EQ(game.mState, god ? Game::STATE_PLAYING : Game::STATE_GAME_OVER);
        EXPECT_EQ(player->getHealth() > 0.0f, god);
        EXPECT_TRUE(testsupport::arenaFreed(graphics));
    }
}

TEST_F(DoctorTest, TakenAwayByALevelLoadItDealsNoBlow) {
    doctorAt(300.0f);
    // The Doctor leaves with its health untouched, so the game over of a defeat must not follow,
    // yet the arena still has to be unlocked.
    ai.removeLevelActors();
    game.applySpriteChanges();
    EXPECT_EQ(game.mState, Game::STATE_PLAYING);
    EXPECT_FLOAT_EQ(player->getHealth(), 1.0f);
    EXPECT_TRUE(testsupport::arenaFreed(graphics));
}

} // namespace
