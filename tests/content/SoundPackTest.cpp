/*
 * Writes the whole sound pack into a temporary folder and holds the files to what the mix needs:
 * format, length, smooth seams, prompt starts and relative loudness. Samples are read back through
 * parseWav and decodeSamples, so the judgement rests on the bytes on disk and not on what the
 * generator held in memory. A second test builds one piece of music twice to show that its bytes
 * repeat. The last one fills a folder with tiny synthetic files, breaks one at a time and expects
 * checkSoundPack to report exactly that file, restoring it before the next case.
 */
#include "sound/SoundPack.h"
#include "sound/SoundCatalogue.h"
#include "sound/SoundMeter.h"
#include "sound/Wav.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <future>
#include <set>
#include <unistd.h>

using namespace content::sound;
namespace fs = std::filesystem;

namespace {

// Owns one folder under the system's temporary path for the length of a test. A copy would delete
// the same folder when it died, so pass it by reference.
class TempDir {
public:
    explicit TempDir(const std::string& name)
        : path_(fs::temp_directory_path() /
                ("skarnveil-" + name + "-" + std::to_string(::getpid()))) {
        // A crashed run may have left a folder behind under the same process id; stale files in it
        // would hide a missing write.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The buffer is sized before reading, so the path must name an existing file: file_size throws
// otherwise.
std::vector<std::uint8_t> readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::vector<std::uint8_t> b(fs::file_size(p));
    in.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(b.size()));
    return b;
}

void writeAll(const fs::path& p, const std::vector<std::uint8_t>& b) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

struct Decoded {
    WavInfo info;
    std::vector<float> first; // channel 0
};

// Takes every channels-th value of the interleaved samples: in stereo, indices 0, 2, 4 and so on.
// A file that doesn't parse fails the test through EXPECT, since ASSERT can't be used in a
// function that returns a value, and gives back an empty Decoded.
Decoded decode(const fs::path& p) {
    const auto bytes = readAll(p);
    const auto info = parseWav(bytes);
    EXPECT_TRUE(info.has_value()) << p;
    Decoded d;
    if (!info) {
        return d;
    }
    d.info = *info;
    const auto all = decodeSamples(bytes, *info);
    for (std::size_t i = 0; i < all.size(); i += static_cast<std::size_t>(info->channels)) {
        d.first.push_back(all[i]);
    }
    return d;
}

float peak(const std::vector<float>& v) {
    float m = 0.0f;
    for (float x : v) {
        m = std::max(m, std::fabs(x));
    }
    return m;
}

} // namespace

// One full write (it is the slow part), then every demand on what was written.
TEST(SoundPack, WritesEveryCatalogueFileAsDemanded) {
    TempDir dir("soundpack");
    writeSoundPack(dir.path());
    EXPECT_EQ(checkSoundPack(dir.path()), std::vector<std::string>{});

    std::set<std::string> paths;
    for (const CatalogueEntry& e : soundCatalogue()) {
        EXPECT_TRUE(fs::is_regular_file(dir.path() / e.path)) << e.path;
        paths.insert(e.path);
    }
    EXPECT_EQ(soundCatalogue().size(), 37u);
    EXPECT_EQ(paths.size(), 35u); // ids 19 and 32 share the files of 14 and 15
    EXPECT_TRUE(fs::is_regular_file(dir.path() / "Sound FX/Explosions/small explosion"));

    // Written bytes are what a fresh build makes: the pack is deterministic (music has its own
    // test below; rebuilding it here would double the time).
    std::vector<std::pair<const PackFile*, std::future<std::vector<std::uint8_t>>>> rebuilt;
    for (const PackFile& f : packFiles()) {
        if (f.kind != SoundKind::Music) {
            rebuilt.emplace_back(&f,
                                 std::async(std::launch::async, [&f] { return buildPackFile(f); }));
        }
    }
    for (auto& [f, bytes] : rebuilt) {
        // get() waits for the build and rethrows anything it threw, so a failed build fails the
        // test here.
        EXPECT_TRUE(readAll(dir.path() / f->path) == bytes.get()) << f->path;
    }

    std::uintmax_t total = 0;
    std::set<int> bits, channels, rates;
    float quietestShot = 1.0f;
    float loudestImpact = 0.0f;
    for (const PackFile& f : packFiles()) {
        SCOPED_TRACE(f.path);
        const fs::path p = dir.path() / f.path;
        total += fs::file_size(p);
        const Decoded d = decode(p);
        bits.insert(d.info.bits);
        channels.insert(d.info.channels);
        rates.insert(d.info.rate);
        const double seconds = static_cast<double>(d.first.size()) / d.info.rate;
        const float top = peak(d.first);
        // A silent file would pass the early-start test below, as 0 is not less than a quarter of
        // 0.
        ASSERT_GT(top, 0.0f);
        if (f.kind == SoundKind::Music || f.kind == SoundKind::Loop) {
            // The seam is no bigger a step than the loop takes inside itself.
            float largestStep = 0.0f;
            for (std::size_t i = 1; i < d.first.size(); ++i) {
                largestStep = std::max(largestStep, std::fabs(d.first[i] - d.first[i - 1]));
            }
            EXPECT_LE(std::fabs(d.first.back() - d.first.front()), largestStep);
        } else {
            // Effects start at once: a quarter of their peak within 5 ms, and they end silent.
            const auto early = static_cast<std::size_t>(0.005 * d.info.rate);
            EXPECT_GE(peak({d.first.begin(), d.first.begin() + early}), 0.25f * top);
            EXPECT_LT(std::fabs(d.first.back()), 0.01f);
        }
        if (f.kind == SoundKind::Impact) {
            EXPECT_LE(seconds, 0.1);
            EXPECT_LE(top, 0.25f);
            loudestImpact = std::max(loudestImpact, top);
        }
        if (f.path.find("Gun Fire/Varnak/pistol") != std::string::npos ||
            f.path.find("assault rifle fire") != std::string::npos ||
            f.path.find("spread shot") != std::string::npos) {
            quietestShot = std::min(quietestShot, top);
        }
    }
    // Twice the amplitude is about 6 dB: an impact peaking at the allowed 0.25 needs every matched
    // shot to peak above 0.5.
    EXPECT_LT(loudestImpact * 2.0f, quietestShot); // impacts are soft beside the shots

    // The mix as heard: the level music rises and falls and stands wide; the chainsaw, heard
    // through most of a level, idles well under the music and buzzes no louder than it.
    auto measure = [&](int id) {
        // The id serves as the index, which holds only while the catalogue is listed in id order
        // from 0.
        const auto bytes = readAll(dir.path() / soundCatalogue()[static_cast<std::size_t>(id)].path);
        const auto info = parseWav(bytes);
        return measureSamples(decodeSamples(bytes, *info), info->channels, info->rate);
    };
    double music = 0.0;
    for (int id : {1, 3, 5}) {
        SCOPED_TRACE(id);
        const SoundMeasure m = measure(id);
        // Loudness is averaged as power, not as decibels: -20, -20 and -14 give 0.01, 0.01 and
        // 0.0398, whose mean 0.0199 is -17.0, where averaging the decibels would say -18.
        music += std::pow(10.0, m.loudness / 10.0) / 3.0;
        EXPECT_GE(m.loudestWindow - m.quietestWindow, 6.0) << "dynamics";
        EXPECT_LT(m.correlation, 0.97) << "stereo";
        EXPECT_LE(m.seamStep, m.largestStep);
    }
    music = 10.0 * std::log10(music);
    EXPECT_LE(measure(10).loudness, music - 10.0) << "chainsaw idle";
    EXPECT_LE(measure(12).loudness, music + 2.0) << "chainsaw buzz";
    EXPECT_EQ(bits, (std::set<int>{8, 16}));
    EXPECT_EQ(channels, (std::set<int>{1, 2}));
    EXPECT_EQ(rates, (std::set<int>{22050, 44100}));
    EXPECT_LT(total, 20u * 1024u * 1024u);
}

TEST(SoundPack, MusicIsTheSameBytesEveryTime) {
    // One score (8-bit, so the dither is covered too), built twice side by side.
    const auto it = std::find_if(packFiles().begin(), packFiles().end(), [](const PackFile& f) {
        return f.path == soundCatalogue()[4].path;
    });
    ASSERT_NE(it, packFiles().end());
    auto a = std::async(std::launch::async, [&] { return buildPackFile(*it); });
    auto b = std::async(std::launch::async, [&] { return buildPackFile(*it); });
    EXPECT_TRUE(a.get() == b.get());
}

TEST(SoundPack, CheckNamesEachBrokenFile) {
    // A pack of small stand-ins that pass every demand (music stand-ins are 20 s of near
    // silence at a low rate), then one demand broken at a time.
    TempDir dir("soundcheck");
    auto standIn = [](const PackFile& f) {
        Sound s;
        s.rate = 8000;
        const double seconds = f.kind == SoundKind::Music ? 20.5 : 0.05;
        // Music gets 164000 samples, 20.5 s and so just inside the 20 to 60 s limits; everything
        // else gets 400, short enough for an impact too.
        s.left.assign(static_cast<std::size_t>(seconds * s.rate), 0.0f);
        // Effects start at once; loops join smoothly (silence on both sides of the seam).
        const bool loops = f.kind == SoundKind::Music || f.kind == SoundKind::Loop;
        // One sample at 0.5 keeps the file from being silent. In a loop it sits in the middle, so
        // the seam step is 0 while the largest inner step is 0.5; in an effect it comes first.
        s.left[loops ? s.left.size() / 2 : 0] = 0.5f;
        WavOptions o;
        o.format = {8000, 2, 16, 16}; // the mixer's own layout: nothing to convert
        return encodeWav(s, o);
    };
    for (const PackFile& f : packFiles()) {
        writeAll(dir.path() / f.path, standIn(f));
    }
    ASSERT_EQ(checkSoundPack(dir.path()), std::vector<std::string>{});

    const std::string pistol = "Sound FX/Gun Fire/Varnak/pistol.wav";
    const std::string small = "Sound FX/Explosions/small explosion";
    const std::string level1 = "Sound FX/Level/Music/level 1.wav";
    const std::string impact = "Sound FX/Bullet Impacts/bullet impact 3.wav";
    const auto good = readAll(dir.path() / pistol);
    struct Case {
        const char* name;
        std::string path;
        std::function<void(const fs::path&)> breakIt;
        const char* expected;
    };
    auto withBytes = [&good](auto change) {
        // The original bytes are copied into the returned function and copied again on each call,
        // so one case's edits never reach another's.
        return [good, change](const fs::path& p) {
            auto b = good;
            change(b);
            writeAll(p, b);
        };
    };
    const Case cases[] = {
        {"missing", small, [](const fs::path& p) { fs::remove(p); }, "missing"},
        {"a folder in its place", small,
         [](const fs::path& p) {
             fs::remove(p);
             fs::create_directories(p);
         },
         "missing"},
        {"empty file", pistol, [](const fs::path& p) { writeAll(p, {}); }, "not a RIFF"},
        {"text", pistol, withBytes([](auto& b) { std::fill(b.begin(), b.begin() + 12, 'x'); }),
         "not a RIFF"},
        {"not PCM", pistol, withBytes([](auto& b) { b[20] = 0x55; }), "not PCM"},
        {"empty data", pistol, withBytes([](auto& b) {
             // The stored size and the bytes are cut together: a size larger than what is left
             // counts as truncation, which is reported as not RIFF.
             b.resize(44);
             b[40] = b[41] = b[42] = b[43] = 0;
         }),
         "empty \"data\""},
        {"odd block alignment", pistol, withBytes([](auto& b) { b[32] = 3; }), "block alignment"},
        {"music too short", level1,
         [&](const fs::path& p) {
             Sound s;
             s.rate = 8000;
             // 8000 samples at 8000 Hz last 1 s, and a constant level has no step at the seam, so
             // length is the only demand broken.
             s.left.assign(8000, 0.1f);
             WavOptions o;
             o.format = {8000, 1, 8, 16};
             writeAll(p, encodeWav(s, o));
         },
         "20 to 60 s"},
        {"music that clicks at the seam", level1,
         [&](const fs::path& p) {
             Sound s;
             s.rate = 8000;
             for (int i = 0; i < 8000 * 21; ++i) {
                 // Each step is about 0.000005, but the jump from the end back to the start is
                 // nearly 0.8; at 21 s the length is allowed.
                 s.left.push_back(0.8f * static_cast<float>(i) / (8000 * 21)); // a slow ramp
             }
             WavOptions o;
             o.format = {8000, 1, 16, 16};
             writeAll(p, encodeWav(s, o));
         },
         "clicks where it joins"},
        {"a shot that starts late", pistol,
         [&](const fs::path& p) {
             Sound s;
             s.rate = 8000;
             s.left.assign(800, 0.0f);
             s.left[400] = 0.5f; // 50 ms of silence first
             WavOptions o;
             o.format = {8000, 1, 16, 16};
             writeAll(p, encodeWav(s, o));
         },
         "starts late"},
        {"long impact", impact,
         [&](const fs::path& p) {
             Sound s;
             s.rate = 8000;
             s.left.assign(4000, 0.1f);
             WavOptions o;
             o.format = {8000, 1, 8, 16};
             writeAll(p, encodeWav(s, o));
         },
         "at most 0.15 s"},
    };
    for (const Case& c : cases) {
        const fs::path p = dir.path() / c.path;
        const auto before = fs::is_regular_file(p) ? readAll(p) : std::vector<std::uint8_t>{};
        c.breakIt(p);
        const auto problems = checkSoundPack(dir.path());
        // Exactly one problem means that the checker names the broken file and accuses none of its
        // neighbours; it also guards the index below.
        ASSERT_EQ(problems.size(), 1u) << c.name;
        // rfind from position 0 matches only at the very start, so the message must begin with the
        // path.
        EXPECT_EQ(problems[0].rfind(c.path, 0), 0u) << c.name << ": " << problems[0];
        EXPECT_NE(problems[0].find(c.expected), std::string::npos) << c.name << ": " << problems[0];
        // A case may have left a folder or nothing at all, and a folder has to go before a file
        // can be written under its name.
        fs::remove_all(p);
        writeAll(p, before);
    }
    EXPECT_EQ(checkSoundPack(dir.path()), std::vector<std::string>{});
}
