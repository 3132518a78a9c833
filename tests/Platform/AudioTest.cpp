/*
 * Tests sound buffers and their mixer without real sound hardware. A buffer is created for a
 * format, filled between lock and unlock, and started with play; time then passes only when the
 * test calls advance, which discards the sound, or render, which returns the mixed samples. Ends,
 * positions and levels can therefore be checked to the frame. The last tests open the device
 * through SDL with a chosen driver, where a working device takes over the passing of time.
 */
#include "Platform/Audio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace Platform {
namespace {

constexpr int kRate = 8000; // 8 frames a millisecond

WaveFormat pcm(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
    WaveFormat f;
    f.formatTag = WaveFormat::kPcm;
    f.channels = channels;
    f.samplesPerSecond = rate;
    f.bitsPerSample = bits;
    // Bytes of one frame over all channels: 16-bit stereo gives 2 * 16 / 8 = 4, and at 8000 Hz
    // that makes 32000 bytes a second.
    f.blockAlign = static_cast<std::uint16_t>(channels * bits / 8);
    f.averageBytesPerSecond = rate * f.blockAlign;
    return f;
}

// Fills a buffer through lock/unlock as a WAV loader would.
std::unique_ptr<SoundBuffer> loaded(Audio& audio, const WaveFormat& format,
                                    const std::vector<std::uint8_t>& pcmBytes) {
    auto buffer = audio.createBuffer(format, static_cast<std::uint32_t>(pcmBytes.size()));
    // A refused format is passed on as null for the caller to assert on.
    if (buffer == nullptr) {
        return nullptr;
    }
    void* data = nullptr;
    std::uint32_t size = 0;
    EXPECT_TRUE(buffer->lock(&data, &size));
    EXPECT_EQ(size, pcmBytes.size());
    // An empty vector may return a null data(), which memcpy must not be given even for zero
    // bytes.
    if (!pcmBytes.empty()) {
        std::memcpy(data, pcmBytes.data(), pcmBytes.size());
    }
    EXPECT_TRUE(buffer->unlock(data, size));
    return buffer;
}

// 16-bit stereo at the device rate: no conversion, so one source frame is one mixed frame.
std::vector<std::uint8_t> stereo16(std::size_t frames, std::int16_t left, std::int16_t right) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < frames; ++i) {
        // Left before right, low byte first, as in WAV data: -10000 is 0xD8F0 and is stored as F0
        // D8.
        for (std::int16_t v : {left, right}) {
            bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
            bytes.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
        }
    }
    return bytes;
}

constexpr std::uint32_t kMs = 8 * 4; // bytes of one millisecond of 16-bit stereo at kRate

class SoundBufferTest : public ::testing::Test {
protected:
    // Must stay declared before `sound`, whose initializer uses it.
    std::unique_ptr<Audio> audio = Audio::openManual(kRate);
    // 100 ms of a constant tone.
    std::unique_ptr<SoundBuffer> sound =
        loaded(*audio, pcm(2, kRate, 16), stereo16(100 * 8, 10000, -10000));
};

TEST_F(SoundBufferTest, PlaysOnceToTheEndThenStopsRewound) {
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(audio->deviceOpen());
    sound->play(false);
    audio->advance(99.0);
    EXPECT_TRUE(sound->isPlaying());
    // Positions count bytes of the source format: 99 * 32 = 3168 of 3200.
    EXPECT_EQ(sound->position(), 99 * kMs);
    // Reaching the last frame stops the buffer within the same call, not at the next one.
    audio->advance(1.0);
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_EQ(sound->position(), 0u); // ended by itself: the next play starts over
    sound->play(false);
    audio->advance(99.0);
    EXPECT_TRUE(sound->isPlaying());
}

TEST_F(SoundBufferTest, PlayWhilePlayingContinues) {
    sound->play(false);
    audio->advance(60.0);
    // A restart here would put the position at 0, and the 40 ms below would not reach the end.
    sound->play(false);
    EXPECT_EQ(sound->position(), 60 * kMs);
    audio->advance(40.0);
    EXPECT_FALSE(sound->isPlaying());
}

TEST_F(SoundBufferTest, StopKeepsPositionAndSetPositionRewinds) {
    sound->play(false);
    audio->advance(30.0);
    sound->stop();
    // Time passes a stopped buffer by, however long it is.
    audio->advance(500.0);
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_EQ(sound->position(), 30 * kMs);
    sound->play(false); // resumes where it stopped
    audio->advance(70.0);
    EXPECT_FALSE(sound->isPlaying());

    EXPECT_TRUE(sound->setPosition(50 * kMs));
    EXPECT_EQ(sound->position(), 50 * kMs);
    EXPECT_TRUE(sound->setPosition(0));
    sound->play(false);
    audio->advance(99.0);
    EXPECT_TRUE(sound->isPlaying());
    // One byte past the end is refused and the position stays as it was.
    EXPECT_FALSE(sound->setPosition(sound->size() + 1));
    EXPECT_EQ(sound->position(), 99 * kMs);
}

TEST_F(SoundBufferTest, LoopingWrapsUntilPlayedOnce) {
    sound->play(true);
    // Ten whole passes of 100 ms and 25 ms of the eleventh.
    audio->advance(1025.0);
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_EQ(sound->position(), 25 * kMs);
    sound->play(false); // only the flag changes: this pass is the last
    // 25 + 74 = 99 ms, one short of the end.
    audio->advance(74.0);
    EXPECT_TRUE(sound->isPlaying());
    audio->advance(1.0);
    EXPECT_FALSE(sound->isPlaying());
}

TEST_F(SoundBufferTest, AdvanceKeepsFractionsOfFrames) {
    sound->play(false);
    for (int i = 0; i < 8; ++i) {
        audio->advance(0.125); // one frame each
    }
    // Eight single frames make 1 ms, or 32 bytes. Rounding each call to whole milliseconds would
    // lose them all.
    EXPECT_EQ(sound->position(), kMs);
}

TEST_F(SoundBufferTest, VolumeInHundredthsOfDecibel) {
    // The level is scaled by 10^(volume / 2000): -2000 gives a tenth, and -600 gives 0.501, so
    // 10000 becomes 5012. The refused rows come last because they must leave the -600 before them
    // in force.
    const struct {
        int volume;
        bool accepted;
        std::int16_t left;
    } cases[] = {
        {0, true, 10000},   {-10000, true, 0}, {-2000, true, 1000},
        {-600, true, 5012}, {1, false, 5012},  {-10001, false, 5012},
    };
    std::vector<std::int16_t> out(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.volume);
        EXPECT_EQ(sound->setVolume(c.volume), c.accepted);
        EXPECT_EQ(sound->volume(), c.accepted ? c.volume : -600);
        sound->play(true);
        audio->render(out);
        EXPECT_EQ(out[0], c.left);
        EXPECT_EQ(out[1], -c.left);
    }
}

TEST_F(SoundBufferTest, TwoBuffersMix) {
    auto other = loaded(*audio, pcm(2, kRate, 16), stereo16(8, 2000, 3000));
    sound->play(false);
    other->play(false);
    // Nine stereo frames, one more than the short buffer holds. Samples alternate left and right,
    // so out[16] is the left sample of the ninth frame.
    std::vector<std::int16_t> out(2 * 9);
    audio->render(out);
    EXPECT_EQ(out[0], 12000);
    EXPECT_EQ(out[1], -7000);
    EXPECT_EQ(out[16], 10000); // the short one has ended
    EXPECT_FALSE(other->isPlaying());
    EXPECT_TRUE(sound->isPlaying());
}

TEST(AudioTest, ConversionKeepsLengthAndLevel) {
    constexpr int kDeviceRate = 48000;
    // 8-bit samples are unsigned around 128, so 200 means 72, scaled by 256 to 16 bits. Lengths
    // are kept in time: 11025 frames at 11025 Hz last a second and become 48000, and 4410 at 44100
    // Hz last a tenth and become 4800.
    const struct {
        const char* name;
        WaveFormat format;
        std::vector<std::uint8_t> bytes;
        std::size_t expectedFrames;
        std::int16_t left;
        std::int16_t right;
    } cases[] = {
        {"8-bit mono 11025 Hz", pcm(1, 11025, 8), std::vector<std::uint8_t>(11025, 200),
         kDeviceRate, 72 << 8, 72 << 8},
        {"16-bit stereo 44100 Hz", pcm(2, 44100, 16), stereo16(4410, 8000, -8000), kDeviceRate / 10,
         8000, -8000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto audio = Audio::openManual(kDeviceRate);
        auto buffer = loaded(*audio, c.format, c.bytes);
        ASSERT_NE(buffer, nullptr);
        buffer->play(false);
        // One frame short of the expected length, so the buffer must still be playing; the two
        // frames of `tail` then cross its end.
        std::vector<std::int16_t> out(2 * (c.expectedFrames - 1));
        audio->render(out);
        EXPECT_TRUE(buffer->isPlaying());
        // Away from the resampler's edges the level (within 1 %) and the channels are the file's.
        const std::size_t middle = c.expectedFrames / 2 * 2;
        // Halving before doubling keeps the index even, which makes it a left sample.
        EXPECT_NEAR(out[middle], c.left, 200);
        EXPECT_NEAR(out[middle + 1], c.right, 200);
        std::vector<std::int16_t> tail(2 * 2);
        audio->render(tail);
        EXPECT_FALSE(buffer->isPlaying());
    }
}

TEST(AudioTest, UnsupportedFormatsGiveNoBuffer) {
    auto audio = Audio::openManual(kRate);
    WaveFormat floatFormat = pcm(2, kRate, 32);
    floatFormat.formatTag = 3;
    // In the first four rows the byte count is a whole number of frames (64 / 8, 60 / 6, 60 / 6,
    // 60 / 2), so the size gives no ground for refusal.
    const struct {
        const char* name;
        WaveFormat format;
        std::uint32_t bytes;
    } cases[] = {
        {"float samples", floatFormat, 64},
        {"24 bits", pcm(2, kRate, 24), 60},
        {"three channels", pcm(3, kRate, 16), 60},
        {"no rate", pcm(1, 0, 16), 60},
        {"too large", pcm(1, kRate, 16), Audio::kMaxBufferBytes + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(audio->createBuffer(c.format, c.bytes), nullptr);
    }
    // Zero bytes are no error when the format is supported.
    EXPECT_NE(audio->createBuffer(pcm(1, 22050, 8), 0), nullptr);
}

TEST(AudioTest, LockRulesAndSilenceBeforeUnlock) {
    auto audio = Audio::openManual(kRate);
    auto buffer = audio->createBuffer(pcm(2, kRate, 16), 10 * kMs);
    ASSERT_NE(buffer, nullptr);
    void* data = nullptr;
    std::uint32_t size = 0;
    ASSERT_TRUE(buffer->lock(&data, &size));
    // A refused lock must leave `data` and `size` alone, as both are used again below.
    EXPECT_FALSE(buffer->lock(&data, &size));
    int foreign = 0;
    // A wrong pointer or too large a size is refused without ending the lock.
    EXPECT_FALSE(buffer->unlock(&foreign, 4));
    EXPECT_FALSE(buffer->unlock(data, size + 1));

    // Still locked and never filled: it plays silence of its full length.
    buffer->play(false);
    std::vector<std::int16_t> out(2 * (10 * 8 - 1));
    audio->render(out);
    EXPECT_TRUE(buffer->isPlaying());
    EXPECT_EQ(out[0], 0);
    std::vector<std::int16_t> last(2);
    audio->render(last);
    EXPECT_FALSE(buffer->isPlaying());

    // A partial write: the rest of the buffer stays silent, its length is unchanged.
    std::memcpy(data, stereo16(1, 500, 600).data(), 4);
    EXPECT_TRUE(buffer->unlock(data, 4));
    // The unlock before it ended the lock, so there is nothing left to release.
    EXPECT_FALSE(buffer->unlock(data, 4));
    buffer->play(false);
    std::vector<std::int16_t> first(2 * 2);
    audio->render(first);
    EXPECT_EQ(first, (std::vector<std::int16_t>{500, 600, 0, 0}));
    // With the two frames just rendered this makes 9.75 of the 10 ms.
    audio->advance(9.5);
    EXPECT_TRUE(buffer->isPlaying());
}

TEST(AudioTest, EmptyBufferDoesNotStart) {
    auto audio = Audio::openManual(kRate);
    auto buffer = loaded(*audio, pcm(1, kRate, 16), {});
    ASSERT_NE(buffer, nullptr);
    // Even looping does not start it, as there is no frame to play or wrap to.
    buffer->play(true);
    EXPECT_FALSE(buffer->isPlaying());
}

TEST(AudioTest, BufferMayOutliveTheDevice) {
    auto audio = Audio::openManual(kRate);
    auto buffer = loaded(*audio, pcm(2, kRate, 16), stereo16(8, 1, 1));
    audio.reset();
    // Starting, stopping and seeking must work on the buffer's own state, since the Audio object
    // is gone. Nothing moves time any more, so it stays playing until stopped.
    buffer->play(false);
    EXPECT_TRUE(buffer->isPlaying());
    buffer->stop();
    EXPECT_TRUE(buffer->setPosition(0));
}

// Picks the SDL audio driver through its environment variable for one test, restoring it after.
class AudioDriverTest : public ::testing::Test {
protected:
    void use(const char* driver) { setenv(kVariable, driver, 1); }
    void SetUp() override {
        if (const char* old = std::getenv(kVariable)) {
            // Copied into a string, because the pointer from getenv may not survive the setenv in
            // use().
            saved = old;
        }
    }
    void TearDown() override {
        if (saved) {
            setenv(kVariable, saved->c_str(), 1);
        } else {
            unsetenv(kVariable);
        }
    }
    static constexpr const char* kVariable = "SDL_AUDIODRIVER";
    // Empty when the variable was not set at all, so that TearDown removes it instead of leaving
    // it set to an empty text.
    std::optional<std::string> saved;
};

TEST_F(AudioDriverTest, DummyDriverOpensADevice) {
    use("dummy");
    auto audio = Audio::open();
    ASSERT_TRUE(audio->deviceOpen());
    EXPECT_GT(audio->rate(), 0);
    // 128 is silence in 8-bit samples. The sound lasts 100 ms and is looped below, so it cannot
    // run out however fast the device's thread goes.
    auto buffer = loaded(*audio, pcm(1, 22050, 8), std::vector<std::uint8_t>(2205, 128));
    ASSERT_NE(buffer, nullptr);
    buffer->play(true);
    audio->advance(1000.0); // the device's thread mixes; advancing by hand does nothing
    EXPECT_TRUE(buffer->isPlaying());
    audio.reset(); // closes the device while the buffer is playing
    EXPECT_TRUE(buffer->isPlaying());
}

TEST_F(AudioDriverTest, MissingDriverRunsSilentByHand) {
    use("no-such-driver");
    auto audio = Audio::open(22050);
    EXPECT_FALSE(audio->deviceOpen());
    EXPECT_EQ(audio->rate(), 22050);
    // 441 frames of 2 bytes, exactly 20 ms at 22050 Hz.
    auto buffer = loaded(*audio, pcm(1, 22050, 16), std::vector<std::uint8_t>(441 * 2, 0));
    ASSERT_NE(buffer, nullptr);
    buffer->play(false);
    audio->advance(19.99); // 440.8 of its 441 frames
    EXPECT_TRUE(buffer->isPlaying());
    audio->advance(0.05);
    EXPECT_FALSE(buffer->isPlaying());
}

} // namespace
} // namespace Platform
