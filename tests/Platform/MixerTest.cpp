/*
 * Checks Mixer::mix, which sums voices into a buffer of interleaved left and right 16-bit samples
 * and moves each playing voice forward. The helpers build a voice from its left channel, mix it
 * into a buffer filled with junk, and pick the left channel out again. The cases cover where a
 * voice stops, wraps or rewinds, then gain, then clipping of sums.
 */
#include "Platform/Mixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace Platform {
namespace {

// A voice whose left channel holds the values and whose right channel holds their negation, so
// that a swap of channels shows.
Voice voiceOf(std::vector<std::int16_t> values, bool playing = true, bool looping = false) {
    Voice voice;
    // Values must stay above -32768, whose negation does not fit in 16 bits.
    for (std::int16_t v : values) {
        voice.samples.push_back(v);
        voice.samples.push_back(static_cast<std::int16_t>(-v));
    }
    voice.playing = playing;
    voice.looping = looping;
    return voice;
}

std::vector<std::int16_t> leftOf(const std::vector<std::int16_t>& out) {
    std::vector<std::int16_t> left;
    for (std::size_t i = 0; i < out.size(); i += 2) {
        left.push_back(out[i]);
    }
    return left;
}

// Voices go in by pointer, so the caller can inspect the position and playing flag that mix leaves
// behind. A null entry is allowed.
std::vector<std::int16_t> mixFrames(std::vector<Voice*> voices, std::size_t frames) {
    std::vector<std::int16_t> out(frames * 2, 1234); // stale contents must be overwritten
    Mixer::mix(voices, out);
    return out;
}

struct SingleVoiceCase {
    const char* name;
    Voice voice;
    std::size_t startFrame;
    std::size_t frames;
    std::vector<std::int16_t> expectedLeft;
    bool playingAfter;
    std::size_t frameAfter;
};

TEST(MixerTest, SingleVoiceProgressLoopingAndEnd) {
    // A looping voice ends at (start + frames) modulo its length: from frame 1 of 3, six frames
    // lead to 7 mod 3 = 1. One that runs out stops and returns to 0, while a stopped one keeps its
    // position.
    const SingleVoiceCase cases[] = {
        {"part of a sound", voiceOf({1, 2, 3, 4}), 0, 2, {1, 2}, true, 2},
        {"exactly to the end stops and rewinds", voiceOf({1, 2, 3, 4}), 1, 3, {2, 3, 4}, false, 0},
        {"past the end is silence", voiceOf({1, 2}), 0, 4, {1, 2, 0, 0}, false, 0},
        {"looping wraps", voiceOf({1, 2, 3}, true, true), 1, 6, {2, 3, 1, 2, 3, 1}, true, 1},
        {"stopped is silent, stays", voiceOf({1, 2, 3}, false), 1, 2, {0, 0}, false, 1},
        {"positioned at the end ends at once", voiceOf({1, 2}), 2, 2, {0, 0}, false, 0},
        {"looping from the end starts over", voiceOf({1, 2}, true, true), 2, 3, {1, 2, 1}, true, 1},
        {"empty looping voice stops", voiceOf({}, true, true), 0, 2, {0, 0}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Mixing changes the voice, and the table is const, so each case works on a copy.
        Voice voice = c.voice;
        voice.frame = c.startFrame;
        const auto out = mixFrames({&voice}, c.frames);
        EXPECT_EQ(leftOf(out), c.expectedLeft);
        for (std::size_t i = 0; i < out.size(); i += 2) {
            EXPECT_EQ(out[i + 1], -out[i]);
        }
        EXPECT_EQ(voice.playing, c.playingAfter);
        EXPECT_EQ(voice.frame, c.frameAfter);
    }
}

TEST(MixerTest, GainScalesSamples) {
    const struct {
        float gain;
        std::int16_t expected;
    } cases[] = {{1.0f, 20000}, {0.0f, 0}, {0.5f, 10000}, {0.1f, 2000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gain);
        Voice voice = voiceOf({20000, 20000});
        voice.gain = c.gain;
        EXPECT_EQ(leftOf(mixFrames({&voice}, 2)),
                  (std::vector<std::int16_t>{c.expected, c.expected}));
    }
}

TEST(MixerTest, VoicesAddAndClip) {
    Voice a = voiceOf({1000, 30000, -30000, 5});
    Voice b = voiceOf({-300, 30000, -30000});
    Voice stopped = voiceOf({7, 7, 7, 7}, false);
    const auto out = mixFrames({&a, nullptr, &b, &stopped}, 4);
    // By frame: 1000 - 300 = 700, then 60000 and -60000 clip to the ends of the 16-bit range, and
    // the last frame has only a left, because b is one frame shorter. Clipping has to follow the
    // sum, since each input fits on its own.
    EXPECT_EQ(leftOf(out), (std::vector<std::int16_t>{700, 32767, -32768, 5}));
    // The right channel holds the negated sums, clipped on their own side.
    EXPECT_EQ(out[3], -32768);
    EXPECT_EQ(out[5], 32767);
    EXPECT_FALSE(b.playing);
    EXPECT_FALSE(a.playing);
}

} // namespace
} // namespace Platform
