// The mix options, from the command line to the samples the mixer puts out.
#include "Sound/SoundMix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Platform/Audio.h"
#include "Run/CommandLine.h"
#include "Sound/SoundManager.h"
#include "WavFixture.h"
#include "support/TempFolder.h"

namespace {

constexpr int kMusic = 1;  // the level 1 music
constexpr int kEffect = 13; // the swoosh
// The two levels differ so that a peak shows which sound was heard, and a scale applied to the
// wrong group changes the numbers.
constexpr int kMusicLevel = 8000, kEffectLevel = 4000;

CommandLine parse(std::vector<const char*> args) {
    args.insert(args.begin(), "skarnveil");
    return parseCommandLine(static_cast<int>(args.size()), args.data());
}

// The loudest sample of the headless mix while the sound plays by itself.
int peakOf(SoundManager& sounds, int id) {
    // Play, render, stop is the required order: rendering is what yields samples, and a sound left
    // playing would add to the next peak taken from the same manager.
    sounds.play(id, false, true);
    std::vector<std::int16_t> out(2 * 256);
    sounds.audio()->render(out);
    sounds.stop(id);
    // The highest signed value serves as the peak because the fixture's samples are one constant
    // positive level.
    return *std::max_element(out.begin(), out.end());
}

TEST(SoundMix, TheOptionsScaleTheMusicAndTheEffects) {
    testsupport::TempFolder folder;
    wav::write(folder / _SOUND::CATALOGUE[kMusic].path, wav::pcmMs({}, 100, kMusicLevel));
    wav::write(folder / _SOUND::CATALOGUE[kEffect].path, wav::pcmMs({}, 100, kEffectLevel));
    const struct {
        std::vector<const char*> args;
        // The overall level multiplies the group's own: 50 and 50 give 8000 * 0.5 * 0.5 = 2000 for
        // music, while 50 and 10 give 4000 * 0.5 * 0.1 = 200 for the effect.
        int music, effect; // peaks of the mix
    } cases[] = {
        {{}, 8000, 4000},
        {{"--volume", "100"}, 8000, 4000},
        {{"--volume", "50"}, 4000, 2000},
        {{"--music-volume", "50"}, 4000, 4000},
        {{"--effects-volume=25"}, 8000, 1000},
        {{"--volume", "50", "--music-volume", "50", "--effects-volume", "10"}, 2000, 200},
        {{"--volume", "0"}, 0, 0},
        {{"--music-volume", "0"}, 0, 4000},
        {{"--mute"}, 0, 0},
        {{"--mute", "--volume", "50", "--no-mute"}, 4000, 2000},
    };
    for (const auto& c : cases) {
        std::string name;
        for (const char* a : c.args) {
            name += std::string(a) + " ";
        }
        SCOPED_TRACE(name);
        const CommandLine line = parse(c.args);
        ASSERT_EQ(line.action, CommandLine::Action::Run) << line.error;
        // A new manager for each case keeps one case's mix from carrying over into the next.
        SoundManager sounds(Platform::Audio::openManual(), folder.path().string());
        sounds.setMix(line.mix);
        // The buffers keep their level in hundredths of a decibel: a sample or two off.
        EXPECT_NEAR(peakOf(sounds, kMusic), c.music, 2);
        EXPECT_NEAR(peakOf(sounds, kEffect), c.effect, 2);
    }
}

TEST(SoundMix, LevelsOutsideZeroToAHundredAreRefused) {
    // Covers values just past both ends, text, an empty value and no value at all. "5x" and "50.5"
    // start with valid digits, so a parser that stopped at the first bad character would wrongly
    // accept them.
    const std::vector<const char*> bad[] = {
        {"--volume", "101"}, {"--volume", "-1"}, {"--music-volume", "abc"},
        {"--effects-volume", ""}, {"--volume"}, {"--volume=5x"}, {"--music-volume", "50.5"},
    };
    for (const auto& args : bad) {
        const CommandLine line = parse(args);
        EXPECT_EQ(line.action, CommandLine::Action::Error) << args[0];
        EXPECT_NE(line.error.find("0 to 100"), std::string::npos) << line.error;
    }
}

} // namespace
