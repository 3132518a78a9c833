/*
 * Encodes small generated sounds with encodeWav and checks the result twice: through parseWav,
 * judgeWav and decodeSamples, and by walking the raw bytes, so that an error shared by writer and
 * parser can still show. The second test goes the other way, damaging one valid file at fixed
 * offsets and expecting judgeWav to give a single problem with the right words. Where a change
 * touches related fields, those are adjusted to match, because a second broken field could add a
 * problem or hide the intended one.
 */
#include "sound/Wav.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace content::sound;

namespace {

// A sine that advances 0.05 radians per frame and peaks at 0.8. The right side is the left
// inverted, so a correct mix to mono is silence, and a writer that merely kept one side would be
// caught.
Sound ramp(int rate, std::size_t frames, bool stereo) {
    Sound s;
    s.rate = rate;
    for (std::size_t i = 0; i < frames; ++i) {
        s.left.push_back(std::sin(static_cast<float>(i) * 0.05f) * 0.8f);
        if (stereo) {
            s.right.push_back(-s.left.back());
        }
    }
    return s;
}

// Overwrites four bytes in place, lowest first as WAV stores them: 132300 (0x204CC) becomes CC 04
// 02 00.
void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}

} // namespace

TEST(SoundWav, EveryFormatOfThePackReadsBackWithItsFieldsAndSamples) {
    struct Case {
        PcmFormat format;
        bool stereoSource;
        const char* title;
    };
    const Case cases[] = {
        {{22050, 1, 8, 16}, false, ""},
        {{22050, 2, 8, 16}, true, "a loop"},
        {{44100, 1, 16, 18}, true, ""},
        {{44100, 2, 16, 16}, false, "odd"}, // a title of odd length still pads to even
        {{22050, 1, 16, 18}, false, "Level 2: Descent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.format.bits << " bits, " << c.format.channels << " ch, fmt "
                     << c.format.fmtChunkSize << ", '" << c.title << "'");
        const Sound src = ramp(c.format.rate, 301, c.stereoSource);
        WavOptions o;
        o.format = c.format;
        o.title = c.title;
        const auto bytes = encodeWav(src, o);
        const auto info = parseWav(bytes);
        ASSERT_TRUE(info.has_value());
        EXPECT_TRUE(judgeWav(info).empty());
        EXPECT_EQ(info->formatTag, 1);
        EXPECT_EQ(info->channels, c.format.channels);
        EXPECT_EQ(info->rate, c.format.rate);
        EXPECT_EQ(info->bits, c.format.bits);
        EXPECT_EQ(info->dataSize, 301u * info->blockAlign);
        // Chunks before "data" are even-sized, so a reader that skips by stored size (no pad
        // byte) lands on "data" too.
        std::size_t at = 12;
        // The walk starts after the 12 bytes of RIFF, size and WAVE. A 16-byte fmt chunk moves it
        // by 8 + 16 to 36, an 18-byte one to 38.
        while (std::memcmp(bytes.data() + at, "data", 4) != 0) {
            std::uint32_t size = 0;
            std::memcpy(&size, bytes.data() + at + 4, 4);
            EXPECT_EQ(size % 2, 0u);
            at += 8 + size;
            ASSERT_LT(at + 8, bytes.size());
        }
        EXPECT_EQ(at + 8, info->dataOffset);
        std::uint32_t riffSize = 0;
        std::memcpy(&riffSize, bytes.data() + 4, 4);
        EXPECT_EQ(riffSize, bytes.size() - 8);

        const auto samples = decodeSamples(bytes, *info);
        ASSERT_EQ(samples.size(), 301u * c.format.channels);
        // An 8-bit step is 1/128, about 0.008, so the tolerance is some three steps, which leaves
        // room for dither; in 16 bits it is six or seven steps of 1/32768.
        const float tolerance = c.format.bits == 8 ? 0.025f : 0.0002f;
        for (std::size_t i = 0; i < 301; ++i) {
            for (int ch = 0; ch < c.format.channels; ++ch) {
                float expected;
                if (c.format.channels == 1) {
                    expected = src.stereo() ? 0.5f * (src.left[i] + src.right[i]) : src.left[i];
                } else {
                    expected = (ch == 1 && src.stereo()) ? src.right[i] : src.left[i];
                }
                ASSERT_NEAR(samples[i * c.format.channels + ch], expected, tolerance) << i;
            }
        }
    }
}

TEST(SoundWav, JudgeNamesEachBrokenDemand) {
    WavOptions o;
    o.format = {22050, 2, 16, 16};
    // Ten stereo frames of 16 bits are 40 data bytes, so the file is 84 bytes long.
    const auto good = encodeWav(ramp(22050, 10, true), o);
    // Offsets in the file written above: fmt body at 20, data header at 36.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* expected;
    };
    auto with = [&good](auto change) {
        auto b = good;
        change(b);
        return b;
    };
    const Case cases[] = {
        {"not RIFF", with([](auto& b) { b[0] = 'X'; }), "not a RIFF"},
        {"truncated data", with([](auto& b) { b.resize(b.size() - 7); }), "not a RIFF"},
        {"compressed", with([](auto& b) { b[20] = 2; }), "not PCM"},
        {"empty data", with([](auto& b) {
             put32(b, 40, 0);
             b.resize(44);
         }),
         "empty \"data\""},
        {"align mismatch", with([](auto& b) { b[32] = 3; }), "block alignment"},
        {"partial block", with([](auto& b) {
             // 38 bytes are nine and a half blocks of 4; the buffer shrinks by the same 2 bytes so
             // that the file isn't judged truncated instead.
             put32(b, 40, 38);
             b.resize(b.size() - 2);
         }),
         "whole number"},
        {"no data", with([](auto& b) { std::memcpy(b.data() + 36, "junk", 4); }), "no \"data\""},
        {"no fmt", with([](auto& b) { std::memcpy(b.data() + 12, "junk", 4); }), "no \"fmt \""},
        {"24 bits", with([](auto& b) {
             // Block alignment 2 x 3 = 6, the byte rate and a data size of 36 (six blocks) all
             // follow the new depth, leaving the depth itself as the only thing to report.
             b[34] = 24;
             b[32] = 6;
             put32(b, 28, 22050 * 6);
             put32(b, 40, 36);
             b.resize(b.size() - 4);
         }),
         "bits per sample"},
    };
    // An odd-sized chunk between "fmt " and "data", with its pad byte.
    auto withOddChunk = good;
    const std::uint8_t odd[] = {'j', 'u', 'n', 'k', 3, 0, 0, 0, 1, 2, 3, 0};
    withOddChunk.insert(withOddChunk.begin() + 36, std::begin(odd), std::end(odd));
    put32(withOddChunk, 4, static_cast<std::uint32_t>(withOddChunk.size() - 8));
    ASSERT_TRUE(parseWav(withOddChunk).has_value());
    // The parser steps over the pad byte and still finds the samples; judging is what rejects the
    // odd size.
    EXPECT_TRUE(parseWav(withOddChunk)->hasData);
    const auto oddProblems = judgeWav(parseWav(withOddChunk));
    ASSERT_EQ(oddProblems.size(), 1u);
    EXPECT_NE(oddProblems[0].find("odd-sized \"junk\""), std::string::npos) << oddProblems[0];

    for (const Case& c : cases) {
        const auto problems = judgeWav(parseWav(c.bytes));
        ASSERT_EQ(problems.size(), 1u) << c.name << ": " << (problems.empty() ? "" : problems[0]);
        EXPECT_NE(problems[0].find(c.expected), std::string::npos) << c.name << ": " << problems[0];
    }
}
