#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

#include "AI/Cyborg.h"
#include "AI/Doctor.h"
#include "AI/Dread.h"
#include "AI/Drone.h"
#include "AI/Mech.h"
#include "AI/MobileTurret.h"
#include "AI/WallTurret.h"
#include "BossWorld.h"
#include "Physics/CollisionResult.h"
#include "Platform/Audio.h"
#include "Sound/SoundCatalogue.h"
#include "Sound/SoundManager.h"
#include "Sound/WavFixture.h"

namespace {

namespace fs = std::filesystem;
using _AI::Cyborg;

// The enemies' sounds, loaded from short WAV files and mixed by hand.
class EnemySoundTest : public aitest::BossWorld {
protected:
    EnemySoundTest() {
        dir = fs::temp_directory_path() /
              ("skarnveil_enemy_sound_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        for (int id : {6, 7, 10, 12, 17, 18, 20, 25, 26, 28, 29, 30, 31, 33, 34, 35, 36}) {
            wav::write(dir / _SOUND::CATALOGUE[id].path, wav::pcmMs({}, 500));
        }
        sounds = std::make_unique<SoundManager>(Platform::Audio::openManual(44100), dir.string());
        sounds->setCalendar([this] { return seconds; });
        game.mSoundManager = sounds.get();
    }
    // The enemies still alive leave with the fixture's own sound manager.
    ~EnemySoundTest() override {
        game.mSoundManager = &sound;
        fs::remove_all(dir);
    }
    std::uint32_t at(int id) const { return sounds->buffer(id)->position(); }
    bool playing(int id) const { return sounds->isPlaying(id); }

    fs::path dir;
    std::int64_t seconds = 1'000'000'002;
    std::unique_ptr<SoundManager> sounds;
};

TEST_F(EnemySoundTest, ChainsawSoundsStopEachOtherAndStopWithTheCyborg) {
    auto* cyborg = spawn<Cyborg>(300.0f, 250.0f);
    player->position = cyborg->position + Vector3(200.0f, 0.0f, 0.0f);
    cyborg->think();
    EXPECT_TRUE(playing(Cyborg::SOUND_IDLE));
    sounds->advance(100);
    const std::uint32_t idleAt = at(Cyborg::SOUND_IDLE);
    cyborg->think();
    EXPECT_EQ(at(Cyborg::SOUND_IDLE), idleAt) << "played without restart: it goes on";

    // In reach once more than 1300 ms have passed: the swing's buzz replaces the idle sound.
    player->position = cyborg->position + Vector3(20.0f, 0.0f, 0.0f);
    advance(1301.0);
    cyborg->think();
    EXPECT_TRUE(playing(Cyborg::SOUND_BUZZ));
    EXPECT_FALSE(playing(Cyborg::SOUND_IDLE));

    // Out of reach: idle again, from its start, and the buzz stops.
    player->position = cyborg->position + Vector3(200.0f, 0.0f, 0.0f);
    cyborg->think();
    EXPECT_TRUE(playing(Cyborg::SOUND_IDLE));
    EXPECT_EQ(at(Cyborg::SOUND_IDLE), 0u);
    EXPECT_FALSE(playing(Cyborg::SOUND_BUZZ));

    // An idle sound that has ended starts again on the next tracking frame.
    sounds->advance(600);
    EXPECT_FALSE(playing(Cyborg::SOUND_IDLE));
    cyborg->think();
    EXPECT_TRUE(playing(Cyborg::SOUND_IDLE));

    // Destroyed while a chainsaw sound plays: it stops.
    ai.removeEnemy(cyborg);
    game.applySpriteChanges();
    EXPECT_FALSE(playing(Cyborg::SOUND_IDLE));
    EXPECT_FALSE(playing(Cyborg::SOUND_BUZZ));
}

TEST_F(EnemySoundTest, HitsPlayTheirImpactSounds) {
    auto* drone = spawn<_AI::Drone>(300.0f, 100.0f);
    drone->health = 100.0f;
    CollisionResult contact;
    // A melee hit plays the punch impact, never over itself.
    drone->onType5(contact);
    EXPECT_TRUE(playing(17));
    sounds->advance(100);
    const std::uint32_t punchAt = at(17);
    drone->onType5(contact);
    EXPECT_EQ(at(17), punchAt);
    EXPECT_FLOAT_EQ(drone->getHealth(), 99.8f);

    // Shots pick impact 1 + (calendar second mod 4) and start it over.
    struct Case {
        void (_AI::Enemy::*handler)(CollisionResult&);
        float damage;
    };
    const Case cases[] = {
        {&_AI::Enemy::onType4, 1.0f}, {&_AI::Enemy::onType20, 2.0f}, {&_AI::Enemy::onType21, 1.0f}};
    for (const Case& c : cases) {
        const float before = drone->getHealth();
        (drone->*c.handler)(contact);
        EXPECT_FLOAT_EQ(drone->getHealth(), before - c.damage);
        EXPECT_TRUE(playing(30)) << "second 1000000002: impact 3";
        EXPECT_EQ(at(30), 0u);
        sounds->advance(50);
    }
    EXPECT_FALSE(playing(28));
    seconds += 1;
    drone->onType4(contact);
    EXPECT_TRUE(playing(31));
    // The katana's shapes play no bullet impact; their own "sword impact" is the game's
    // addition (those hits were silent), played out and never over itself.
    sounds->stop(31);
    sounds->stop(30);
    const float before = drone->getHealth();
    drone->onType22(contact);
    EXPECT_TRUE(playing(_AI::Enemy::SOUND_SWORD_IMPACT));
    sounds->advance(50);
    const std::uint32_t swordAt = at(_AI::Enemy::SOUND_SWORD_IMPACT);
    drone->onType23(contact);
    EXPECT_EQ(at(_AI::Enemy::SOUND_SWORD_IMPACT), swordAt);
    EXPECT_FLOAT_EQ(drone->getHealth(), before - 11.0f);
    for (int id = 28; id <= 31; ++id) {
        EXPECT_FALSE(playing(id)) << id;
    }
}

// The deaths and shots below are the game's own additions: those events had no sound.
TEST_F(EnemySoundTest, EveryKindPlaysItsDeathSoundOnceAsItStartsDying) {
    struct Case {
        const char* name;
        std::function<_AI::Enemy*()> make;
        int level;
        int expected;
    };
    const Case cases[] = {
        {"cyborg", [this] { return spawn<Cyborg>(300.0f, 250.0f); }, 1, 35},
        {"drone", [this] { return spawn<_AI::Drone>(300.0f, 100.0f); }, 1, 35},
        {"mobile turret", [this] { return spawn<_AI::MobileTurret>(300.0f, 250.0f); }, 1, 35},
        {"wall turret", [this] { return spawn<_AI::WallTurret>(300.0f, 250.0f); }, 1, 35},
        {"mech", [this] { return spawn<_AI::Mech>(500.0f, 100.0f); }, 1, 33},
        {"dread", [this] { return spawn<_AI::Dread>(500.0f, 1750.0f); }, 2, 34},
        {"doctor", [this] { return spawn<_AI::Doctor>(400.0f, 250.0f); }, 3, 33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.mLevel = c.level;
        _AI::Enemy* enemy = c.make();
        EXPECT_FALSE(playing(c.expected)) << "not before it dies";
        enemy->adjustHealth(-enemy->getHealth() - 1.0f);
        ASSERT_EQ(enemy->getState(), _AI::Enemy::STATE_DYING);
        EXPECT_TRUE(playing(c.expected));
        for (int other : {33, 34, 35}) {
            EXPECT_EQ(playing(other), other == c.expected) << other;
        }
        // Further blows while dying do not start it over.
        sounds->advance(50);
        const std::uint32_t position = at(c.expected);
        enemy->adjustHealth(-1.0f);
        EXPECT_EQ(at(c.expected), position);
        sounds->stop(c.expected);
        ai.removeEnemy(enemy);
        game.applySpriteChanges();
        // Culled enemies leave without a sound.
        EXPECT_FALSE(playing(c.expected));
    }
}

TEST_F(EnemySoundTest, BossesAnnounceThemselvesAsTheyArrive) {
    auto* mech = spawn<_AI::Mech>(700.0f, 100.0f);
    EXPECT_TRUE(playing(_AI::Mech::SOUND_START));
    ai.removeEnemy(mech);
    game.applySpriteChanges();

    game.mLevel = 3;
    sounds->play(_AI::Doctor::SOUND_LEVEL_MUSIC, true, false);
    spawn<_AI::Doctor>(400.0f, 250.0f);
    EXPECT_TRUE(playing(_AI::Doctor::SOUND_LAUGH));
    EXPECT_TRUE(playing(_AI::Doctor::SOUND_BOSS_MUSIC));
}

TEST_F(EnemySoundTest, TurretsAndDronesSoundTheirShots) {
    const auto shots = [this] {
        game.applySpriteChanges();
        return spritesOf(4).size();
    };
    // A wall turret in view: every shot starts "fire 2 shots" over.
    moveCamera(0, 0);
    auto* wall = spawn<_AI::WallTurret>(400.0f, 100.0f);
    advance(600.0);
    wall->think();
    ASSERT_EQ(shots(), 1u);
    EXPECT_TRUE(playing(_AI::WallTurret::SOUND_SHOT));
    sounds->advance(100);
    advance(500.0);
    wall->think();
    EXPECT_EQ(shots(), 2u);
    EXPECT_EQ(at(_AI::WallTurret::SOUND_SHOT), 0u) << "restarted";
    // Out of view it still fires, silently: it would be heard from a whole screen away.
    sounds->stop(_AI::WallTurret::SOUND_SHOT);
    moveCamera(1200, 0);
    advance(500.0);
    wall->think();
    EXPECT_EQ(shots(), 3u);
    EXPECT_FALSE(playing(_AI::WallTurret::SOUND_SHOT));
    ai.removeEnemy(wall);
    game.applySpriteChanges();

    // A mobile turret in reach and a drone in range each sound the guard's pistol as they fire.
    moveCamera(0, 0);
    auto* mobile = spawn<_AI::MobileTurret>(400.0f, 250.0f);
    player->position = mobile->position + Vector3(-100.0f, 0.0f, 0.0f);
    advance(150.0);
    mobile->think();
    mobile->think();
    EXPECT_TRUE(playing(_AI::MobileTurret::SOUND_SHOT));
    ai.removeEnemy(mobile);
    game.applySpriteChanges();
    sounds->stop(_AI::MobileTurret::SOUND_SHOT);

    auto* drone = spawn<_AI::Drone>(400.0f, 100.0f);
    player->position = drone->position + Vector3(-200.0f, 100.0f, 0.0f);
    advance(1300.0);
    drone->think();
    EXPECT_TRUE(playing(_AI::Drone::SOUND_SHOT));
    ai.removeEnemy(drone);
    game.applySpriteChanges();
}

TEST_F(EnemySoundTest, TheDreadsStreamSoundsAsOneGatlingRun) {
    game.mLevel = 2;
    auto* dread = spawn<_AI::Dread>(500.0f, 1750.0f);
    int frames = 0;
    while (spritesOf(4).empty() && frames++ < 400) {
        animatedFrame(20.0);
    }
    ASSERT_FALSE(spritesOf(4).empty()) << "the Dread fires";
    EXPECT_TRUE(playing(_AI::Dread::SOUND_GATLING));
    // Played on, not restarted, while the stream goes on.
    sounds->advance(40);
    const std::uint32_t position = at(_AI::Dread::SOUND_GATLING);
    const std::size_t shots = spritesOf(4).size();
    while (spritesOf(4).size() == shots && frames++ < 400) {
        frame(20.0);
    }
    ASSERT_GT(spritesOf(4).size(), shots);
    EXPECT_GE(at(_AI::Dread::SOUND_GATLING), position);
    ai.removeEnemy(dread);
    game.applySpriteChanges();
}

} // namespace
