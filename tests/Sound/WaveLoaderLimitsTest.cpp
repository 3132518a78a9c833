#include <gtest/gtest.h>

#include <span>

#include "Platform/Audio.h"
#include "Platform/SoundBuffer.h"
#include "Sound/MemoryByteStream.h"
#include "Sound/WaveLoader.h"
#include "WavFixture.h"

// Found by fuzzing the loader: a few kilobytes announcing a sample rate of a few hertz were
// resampled to the device rate into hundreds of megabytes, for seconds.
TEST(WaveLoaderLimits, ASampleRateFarBelowAnyRecordingIsRefusedNotResampled) {
    const auto audio = Platform::Audio::openManual();
    struct Case {
        std::uint32_t rate;
        bool loads;
    };
    for (const Case c :
         {Case{1, false}, Case{2, false}, Case{999, false}, Case{1000, true}, Case{8000, true}}) {
        const wav::Format format{.tag = 1, .channels = 1, .rate = c.rate, .bits = 8};
        const wav::Bytes file = wav::pcm(format, 4000);
        _SOUND::CMemoryByteStream stream{std::span<const std::uint8_t>(file)};
        const _SOUND::WaveLoad load = _SOUND::loadWave(stream, *audio);
        EXPECT_EQ(load.buffer != nullptr, c.loads) << c.rate << " Hz";
        EXPECT_EQ(load.problem.empty(), c.loads) << c.rate << " Hz: " << load.problem;
    }
}
