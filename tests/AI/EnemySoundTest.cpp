#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "AI/Cyborg.h"
#include "AI/Drone.h"
#include "AIWorld.h"
#include "Physics/CollisionResult.h"
#include "Platform/Audio.h"
#include "Sound/SoundCatalogue.h"
#include "Sound/SoundManager.h"
#include "Sound/WavFixture.h"

namespace {

namespace fs = std::filesystem;
using _AI::Cyborg;

// The enemies' sounds, loaded from short WAV files and mixed by hand.
class EnemySoundTest : public aitest::AIWorld {
protected:
    EnemySoundTest() {
        dir = fs::temp_directory_path() /
              ("skarnveil_enemy_sound_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        for (int id : {10, 12, 17, 28, 29, 30, 31}) {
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
    // The katana's shapes hurt silently.
    sounds->stop(31);
    sounds->stop(30);
    const float before = drone->getHealth();
    drone->onType22(contact);
    drone->onType23(contact);
    EXPECT_FLOAT_EQ(drone->getHealth(), before - 11.0f);
    for (int id = 28; id <= 31; ++id) {
        EXPECT_FALSE(playing(id)) << id;
    }
}

} // namespace
