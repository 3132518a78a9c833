#include "sound/SoundMeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace content::sound;

namespace {

constexpr double kTwoPi = 6.283185307179586;

// `seconds` of a sine at `hz` and `amplitude`, interleaved into `channels` with per-channel
// factors (1 = the sine, -1 = inverted, 0 = silent).
std::vector<float> sine(double hz, double amplitude, double seconds, int rate,
                        const std::vector<float>& factors) {
    const auto frames = static_cast<std::size_t>(seconds * rate);
    std::vector<float> out;
    for (std::size_t i = 0; i < frames; ++i) {
        const auto v = static_cast<float>(amplitude * std::sin(kTwoPi * hz * i / rate));
        for (float f : factors) {
            out.push_back(v * f);
        }
    }
    return out;
}

} // namespace

TEST(SoundMeter, MeasuresLevelsLoudnessAndStereoOfKnownSignals) {
    const int rate = 44100;
    // A full-scale 997 Hz tone on one speaker is -3 LUFS by the broadcast measure; in a mono
    // file it plays on both speakers: 0 LUFS.
    const SoundMeasure left = measureSamples(sine(997, 1.0, 2.0, rate, {1, 0}), 2, rate);
    EXPECT_NEAR(left.loudness, -3.01, 0.1);
    EXPECT_NEAR(left.peakDb, 0.0, 0.01);
    EXPECT_NEAR(left.rmsDb, -6.02, 0.05); // half the samples silent
    const SoundMeasure mono = measureSamples(sine(997, 0.5, 2.0, rate, {1}), 1, rate);
    EXPECT_NEAR(mono.loudness, -6.02, 0.1);
    EXPECT_NEAR(mono.rmsDb, -9.03, 0.05);
    EXPECT_EQ(mono.correlation, 1.0);

    // Correlation and width: the same on both sides, and one side inverted.
    const SoundMeasure same = measureSamples(sine(440, 0.5, 1.0, rate, {1, 1}), 2, rate);
    EXPECT_NEAR(same.correlation, 1.0, 1e-6);
    EXPECT_LT(same.sideDb, -100.0);
    const SoundMeasure opposed = measureSamples(sine(440, 0.5, 1.0, rate, {1, -1}), 2, rate);
    EXPECT_NEAR(opposed.correlation, -1.0, 1e-6);

    // Low frequencies weigh less than the middle (the K-weighting's high pass).
    const SoundMeasure low = measureSamples(sine(30, 0.5, 2.0, rate, {1}), 1, rate);
    EXPECT_LT(low.loudness, mono.loudness - 2.0);
}

TEST(SoundMeter, SeesDynamicsAndSeams) {
    const int rate = 8000;
    // Ten seconds loud, ten seconds 12 dB quieter: a range of about 12 dB.
    std::vector<float> music = sine(500, 0.5, 10.0, rate, {1});
    const std::vector<float> quiet = sine(500, 0.125, 10.0, rate, {1});
    music.insert(music.end(), quiet.begin(), quiet.end());
    const SoundMeasure m = measureSamples(music, 1, rate);
    EXPECT_NEAR(m.loudnessRange, 12.04, 0.6);
    EXPECT_NEAR(m.loudestWindow - m.quietestWindow, 12.04, 0.3);
    const auto overTime = loudnessOverTime(music, 1, rate, 2.0);
    ASSERT_EQ(overTime.size(), 10u);
    EXPECT_NEAR(overTime.front() - overTime.back(), 12.04, 0.3);
    EXPECT_NEAR(m.momentaryMax, overTime.front(), 0.05) << "the loud half";

    // A whole number of cycles joins smoothly; a cut mid-cycle shows a step bigger than any
    // inside.
    EXPECT_LE(measureSamples(sine(500, 0.5, 1.0, rate, {1}), 1, rate).seamStep,
              measureSamples(sine(500, 0.5, 1.0, rate, {1}), 1, rate).largestStep);
    const SoundMeasure cut = measureSamples(sine(500, 0.5, 1.0005, rate, {1}), 1, rate);
    EXPECT_GT(cut.seamStep, cut.largestStep);
}
