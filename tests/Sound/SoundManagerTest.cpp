/*
 * Checks sounds from wave bytes to playback, on a manually driven audio device whose time moves
 * when a test calls advance. Constructing a manager loads the catalogue's files, so tests write
 * their files first and build the manager after; playing, stopping and picking then work by
 * catalogue id. A separate loader, pointed at a folder without a catalogue, turns single files
 * into buffers for the tests of formats and sizes. A sound that cannot be loaded leaves an entry
 * without a buffer, and playing or stopping its id must do nothing.
 */
#include "Sound/SoundManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>

#include "Platform/Audio.h"
#include "Platform/File.h"
#include "Platform/SoundBuffer.h"
#include "Sound/FileByteStream.h"
#include "Sound/MemoryByteStream.h"
#include "Sound/WaveLoader.h"
#include "WavFixture.h"

namespace {

namespace fs = std::filesystem;
using wav::Bytes;

constexpr int kRate = 44100;

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep runs side by side out of one another's files; the folder
        // is emptied first in case an earlier run left it behind.
        dir = fs::temp_directory_path() /
              ("skarnveil_sound_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path catalogued(int id) const { return dir / _SOUND::CATALOGUE[id].path; }
    void writeSound(int id, const Bytes& bytes) const { wav::write(catalogued(id), bytes); }

    std::unique_ptr<SoundManager> manager() {
        auto m = std::make_unique<SoundManager>(Platform::Audio::openManual(kRate), dir.string());
        // The lambda reads the fixture's seconds when it is called, so a test can change the date
        // after the manager is built; the manager must not outlive the fixture.
        m->setCalendar([this] { return seconds; });
        return m;
    }
    SoundEntry load(const Bytes& bytes) {
        wav::write(dir / "one.wav", bytes);
        return loader->loadSound((dir / "one.wav").string(), 0);
    }

    fs::path dir;
    std::int64_t seconds = 1'000'000'001;
    std::unique_ptr<SoundManager> loader =
        std::make_unique<SoundManager>(Platform::Audio::openManual(kRate), "/nonexistent");
};

// Each format loads whole and, played through the mixer, lasts as long as the file says.
TEST_F(SoundManagerTest, LoadsPcmFormatsWithTheirLength) {
    const struct {
        wav::Format format;
        std::uint32_t ms;
    } cases[] = {
        {{1, 1, 22050, 8}, 300},
        {{1, 2, 44100, 16}, 200},
        {{1, 1, 44100, 16}, 150},
        {{1, 2, 22050, 8}, 100},
        {{1, 1, 11025, 16}, 400},
        // An 18-byte plain PCM record; its extra size is not trusted.
        {{1, 1, 44100, 16, {}, 0xFFFF}, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.format.channels << "ch " << c.format.rate << " Hz "
                                        << c.format.bits << " bit");
        const SoundEntry entry = load(wav::pcmMs(c.format, c.ms));
        ASSERT_TRUE(entry.buffer);
        // Frames times bytes per frame: 22050 Hz for 300 ms is 6615 frames of 1 byte; 44100 Hz
        // stereo 16-bit for 200 ms is 8820 frames of 4 bytes, 35280.
        EXPECT_EQ(entry.buffer->size(),
                  c.format.rate * c.ms / 1000 * c.format.channels * c.format.bits / 8);
        entry.buffer->play(false);
        // The end must fall within 2 ms either side of the stated length: still playing at c.ms -
        // 2, finished at c.ms + 2.
        loader->advance(c.ms - 2.0);
        EXPECT_TRUE(entry.buffer->isPlaying());
        loader->advance(4.0);
        EXPECT_FALSE(entry.buffer->isPlaying());
    }
}

TEST_F(SoundManagerTest, MissingFileLeavesNoBufferAndCreatesNothing) {
    // The folder exists, so an open that creates missing files would succeed and leave one behind,
    // which the check further down would notice.
    fs::create_directories(catalogued(35).parent_path());
    fs::create_directories(catalogued(36)); // a folder where the file should be
    auto sounds = manager();
    EXPECT_FALSE(sounds->hasBuffer(35));
    EXPECT_FALSE(sounds->hasBuffer(36));
    EXPECT_FALSE(fs::exists(catalogued(35)));
    // A sound without a buffer reports itself as playing, so code that waits for its end by asking
    // this would wait for ever.
    EXPECT_TRUE(sounds->isPlaying(35));
    sounds->play(35, false, true);
    sounds->stop(35);
}

TEST_F(SoundManagerTest, CatalogueNamesTheFilesAsTheyAreSpelled) {
    // No extension on the small explosion; ids 19 and 32 are buffers of their own of 14 and 15.
    EXPECT_EQ(fs::path(_SOUND::CATALOGUE[35].path),
              fs::path("Sound FX/Explosions/small explosion"));
    writeSound(35, wav::pcmMs({}, 50));
    writeSound(14, wav::pcmMs({}, 50));
    writeSound(15, wav::pcmMs({}, 50));
    auto sounds = manager();
    for (int id = 0; id < SoundManager::kSoundCount; ++id) {
        const bool expected = id == 35 || id == 14 || id == 15 || id == 19 || id == 32;
        EXPECT_EQ(sounds->hasBuffer(id), expected) << id;
    }
    // Both ids share one file but not one buffer, so 14 can play without 19 counting as playing.
    EXPECT_NE(sounds->buffer(14), sounds->buffer(19));
    sounds->play(14, false, false);
    EXPECT_FALSE(sounds->isPlaying(19));
}

// A data chunk announcing more than the file holds gets a buffer of what is really there.
TEST_F(SoundManagerTest, CorruptDataSizeIsCapped) {
    const wav::Format f{};
    // Two of the sizes exceed the signed 32-bit range and 1000 is merely too large; in all three
    // cases 50 samples of 2 bytes, 100 bytes, are there to load.
    for (std::uint32_t stored : {0xFFFFFF00u, 0x80000000u, 1000u}) {
        SCOPED_TRACE(stored);
        testing::internal::CaptureStderr();
        const SoundEntry entry =
            load(wav::riff({{"fmt ", wav::fmtData(f)}, {"data", wav::samples(f, 50), stored}}));
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(entry.buffer);
        EXPECT_EQ(entry.buffer->size(), 100u);
        EXPECT_NE(err.find("one.wav"), std::string::npos) << err;
    }
}

// Formats the platform cannot play leave no buffer, and say once which file and why.
TEST_F(SoundManagerTest, UnplayableFormatsLeaveNoBuffer) {
    const struct {
        const char* why;
        Bytes bytes;
    } cases[] = {
        {"zero channels", wav::pcm({1, 0, 44100, 16}, 10)},
        {"zero block alignment", wav::pcm({1, 1, 44100, 16, 0}, 10)},
        {"24 bits", wav::pcm({1, 1, 44100, 24}, 10)},
        {"float", wav::pcm({3, 1, 44100, 32}, 10)},
        {"extensible", wav::pcm({0xFFFE, 2, 44100, 16, {}, 22}, 10)},
        {"zero rate", wav::pcm({1, 1, 0, 16}, 10)},
        {"short record", wav::riff({{"fmt ", Bytes(14, 1)}, {"data", Bytes(4, 0)}})},
        {"no data", wav::riff({{"fmt ", wav::fmtData({})}})},
        {"not RIFF", Bytes(64, 'x')},
        {"empty", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        testing::internal::CaptureStderr();
        const SoundEntry entry = load(c.bytes);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(entry.buffer);
        EXPECT_NE(err.find("one.wav"), std::string::npos);
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

// Cut at every length and every byte flipped in turn: never a crash, never more bytes than the
// file holds, and the same outcome from the file as from memory.
TEST_F(SoundManagerTest, DamagedFilesNeverCrash) {
    const Bytes good = wav::riff({{"fmt ", wav::fmtData({1, 2, 22050, 16})},
                                  {"LIST", Bytes(6, 'i')},
                                  {"data", wav::samples({1, 2, 22050, 16}, 8)}});
    std::vector<Bytes> damaged;
    // For n bytes this gives n + 1 cuts, from the empty file to the whole one, and 3n files with
    // one byte changed. The masks flip all bits, the top bit, which makes a size huge when it hits
    // its last byte, and the lowest bit, which can make an even size odd.
    for (std::size_t i = 0; i <= good.size(); ++i) {
        damaged.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(i));
        for (std::uint8_t mask : {0xFF, 0x80, 0x01}) {
            if (i < good.size()) {
                damaged.push_back(good);
                damaged.back()[i] ^= mask;
            }
        }
    }
    auto audio = Platform::Audio::openManual(kRate);
    const fs::path path = dir / "damaged.wav";
    for (const Bytes& bytes : damaged) {
        _SOUND::CMemoryByteStream memory(bytes);
        const auto fromMemory = _SOUND::loadWave(memory, *audio);
        wav::write(path, bytes);
        Platform::File file = Platform::File::openExistingShared(path.string());
        ASSERT_TRUE(file.isOpen());
        _SOUND::CFileByteStream fileStream(file);
        const auto fromFile = _SOUND::loadWave(fileStream, *audio);
        ASSERT_EQ(fromMemory.buffer != nullptr, fromFile.buffer != nullptr);
        EXPECT_EQ(fromMemory.problem, fromFile.problem);
        if (fromMemory.buffer) {
            // The buffer follows the bytes found, so a stored size that lies cannot claim more
            // memory than the file has.
            EXPECT_LE(fromMemory.buffer->size(), bytes.size());
            EXPECT_EQ(fromMemory.buffer->size(), fromFile.buffer->size());
        }
    }
    // The undamaged bytes must still load, or a loader that refused everything would pass the loop
    // above.
    EXPECT_TRUE(load(good).buffer);
}

TEST_F(SoundManagerTest, PlayRestartsOnlyWhenAskedAndNeverALoop) {
    writeSound(13, wav::pcmMs({}, 400));
    writeSound(17, wav::pcmMs({}, 200));
    writeSound(5, wav::pcmMs({}, 300));
    auto sounds = manager();
    const Platform::SoundBuffer& swoosh = *sounds->buffer(13);
    const Platform::SoundBuffer& punch = *sounds->buffer(17);
    const Platform::SoundBuffer& music = *sounds->buffer(5);

    // Restart twice 100 ms apart: the second starts over.
    sounds->play(13, false, true);
    sounds->advance(100);
    EXPECT_GT(swoosh.position(), 0u);
    sounds->play(13, false, true);
    EXPECT_EQ(swoosh.position(), 0u);
    EXPECT_TRUE(sounds->isPlaying(13));

    // No restart while playing: nothing changes; after the end: from the start again.
    sounds->play(17, false, false);
    sounds->advance(100);
    const std::uint32_t at = punch.position();
    sounds->play(17, false, false);
    EXPECT_EQ(punch.position(), at);
    // 250 ms after the start the 200 ms sound is over. Had the second play restarted it, it would
    // be at 150 ms and still playing.
    sounds->advance(150);
    EXPECT_FALSE(sounds->isPlaying(17));
    sounds->play(17, false, false);
    EXPECT_TRUE(sounds->isPlaying(17));
    EXPECT_EQ(punch.position(), 0u);

    // A loop goes round its end and is not restarted by play; stop rewinds it.
    sounds->play(5, true, false);
    sounds->advance(400);
    EXPECT_TRUE(sounds->isPlaying(5));
    const std::uint32_t looped = music.position();
    EXPECT_GT(looped, 0u);
    // Restart is asked for here and must still be ignored, because the sound is looping.
    sounds->play(5, true, true);
    EXPECT_EQ(music.position(), looped);
    sounds->stop(5);
    EXPECT_FALSE(sounds->isPlaying(5));
    EXPECT_EQ(music.position(), 0u);
    sounds->play(5, true, false);
    EXPECT_TRUE(sounds->isPlaying(5));
    EXPECT_EQ(music.position(), 0u);
}

TEST_F(SoundManagerTest, PickRandomFollowsTheCalendarSecond) {
    for (int id = 28; id <= 31; ++id) {
        writeSound(id, wav::pcmMs({}, 100));
    }
    auto sounds = manager();
    sounds->playRandom(28, 4, false, true);
    sounds->playRandom(28, 4, false, true); // the same second picks the same sound
    for (int id = 28; id <= 31; ++id) {
        EXPECT_EQ(sounds->isPlaying(id), id == 29) << id;
    }
    // The id is first plus seconds modulo count, held to the last catalogue id, 36: second 2 from
    // 35 with 3 would be 37 and becomes 36. The signed 32-bit value of 0x80000001 has remainder -3
    // by 4, and 28 - 3 = 25 would leave the range; 29 is wanted. A count of 0 gives first, with no
    // division.
    const struct {
        std::int64_t seconds;
        int first, count, id;
    } cases[] = {
        {1'000'000'001, 28, 4, 29},
        {1'000'000'003, 28, 4, 31},
        {1'000'000'004, 14, 3, 16},
        {0, 35, 3, 35},
        {1, 35, 3, 36},
        {2, 35, 3, 36},
        {5, 36, 4, 36},
        // Past 2038 the signed second is negative; the pick stays within its range.
        {0x80000001ll, 28, 4, 29},
        {7, 28, 0, 28},
    };
    for (const auto& c : cases) {
        seconds = c.seconds;
        EXPECT_EQ(sounds->pickRandom(c.first, c.count), c.id) << c.seconds << " " << c.first;
    }
}

// The impacts' -5000 is kept in the entry but, as buffers have no volume control, they sound at
// the level of their file.
TEST_F(SoundManagerTest, ImpactsPlayAtTheirFileLevel) {
    writeSound(28, wav::pcmMs({}, 100, 8000));
    auto sounds = manager();
    sounds->play(28, false, true);
    std::vector<std::int16_t> out(2 * 256);
    sounds->audio()->render(out);
    // The samples were written with a peak of 8000, and the peak comes out unchanged: nothing is
    // turned down on the way through the mixer.
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 8000);
}

TEST_F(SoundManagerTest, IdsOutsideTheCatalogueAreSilent) {
    auto sounds = manager();
    // -1 and 37 lie just outside the valid ids 0 to 36. They behave like a sound without a buffer,
    // which also means that isPlaying answers true.
    for (int id : {-1, 37, 1000}) {
        sounds->play(id, true, true);
        sounds->stop(id);
        EXPECT_TRUE(sounds->isPlaying(id));
        EXPECT_FALSE(sounds->hasBuffer(id));
    }
}

} // namespace
