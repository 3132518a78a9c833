#include "Platform/Audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace Platform {
namespace {

// Rate conversion at load: the sound keeps its length to the frame (as positions are mapped) and
// its shape: a ramp stays a ramp, 8-bit silence stays silence, the re-locked contents are the
// file's.
TEST(ResampleTest, LengthAndShapeAcrossRates) {
    const struct {
        std::uint32_t from, to;
        std::uint32_t frames;
    } cases[] = {
        {22050, 44100, 2205}, {11025, 44100, 1000}, {44100, 48000, 4410},
        {48000, 44100, 4801}, {8000, 44100, 3},     {22050, 44100, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << ", " << c.frames);
        auto audio = Audio::openManual(static_cast<int>(c.to));
        WaveFormat f;
        f.formatTag = WaveFormat::kPcm;
        f.channels = 1;
        f.samplesPerSecond = c.from;
        f.bitsPerSample = 16;
        f.blockAlign = 2;
        auto buffer = audio->createBuffer(f, c.frames * 2);
        ASSERT_NE(buffer, nullptr);
        void* data = nullptr;
        std::uint32_t size = 0;
        ASSERT_TRUE(buffer->lock(&data, &size));
        std::vector<std::int16_t> ramp(c.frames);
        for (std::uint32_t i = 0; i < c.frames; ++i) {
            ramp[i] = static_cast<std::int16_t>(i * 7 % 20000);
        }
        std::memcpy(data, ramp.data(), size);
        ASSERT_TRUE(buffer->unlock(data, size));

        const auto expectedFrames =
            static_cast<std::size_t>(std::llround(double(c.frames) * c.to / c.from));
        buffer->play(false);
        std::vector<std::int16_t> out(2 * expectedFrames);
        audio->render(out);
        EXPECT_FALSE(buffer->isPlaying()); // played to its end, not beyond
        for (std::size_t j = 0; j < expectedFrames; ++j) {
            const double at = double(j) * c.frames / expectedFrames;
            const std::size_t i = std::min<std::size_t>(static_cast<std::size_t>(at), c.frames - 1);
            const std::size_t next = std::min<std::size_t>(i + 1, c.frames - 1);
            const double expected = ramp[i] + (ramp[next] - ramp[i]) * (at - std::floor(at));
            if (ramp[next] >= ramp[i]) { // away from the ramp's wrap
                // SDL's channel conversion scales by 32767 / 32768 and truncates.
                ASSERT_NEAR(out[2 * j], expected, 2.0 + expected / 32768.0) << j;
                ASSERT_EQ(out[2 * j], out[2 * j + 1]) << j;
            }
        }
        // A later lock hands back the file's own samples.
        ASSERT_TRUE(buffer->lock(&data, &size));
        EXPECT_EQ(std::memcmp(data, ramp.data(), size), 0);
        EXPECT_TRUE(buffer->unlock(data, size));
    }
}

TEST(ResampleTest, UnwrittenEightBitSamplesAreSilence) {
    auto audio = Audio::openManual(44100);
    WaveFormat f;
    f.formatTag = WaveFormat::kPcm;
    f.channels = 1;
    f.samplesPerSecond = 22050;
    f.bitsPerSample = 8;
    f.blockAlign = 1;
    auto buffer = audio->createBuffer(f, 100);
    void* data = nullptr;
    std::uint32_t size = 0;
    ASSERT_TRUE(buffer->lock(&data, &size));
    ASSERT_TRUE(buffer->unlock(data, 0));
    buffer->play(false);
    std::vector<std::int16_t> out(2 * 150);
    audio->render(out);
    for (std::int16_t v : out) {
        ASSERT_EQ(v, 0);
    }
}

} // namespace
} // namespace Platform
