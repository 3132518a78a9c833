/*
 * Turns a table of synthesised sounds into WAV files and judges such files once they are on disk.
 * The catalogue supplies the paths, and packFiles pairs them with a kind, a format, a peak and a
 * generator. writeSoundPack sends each row through buildPackFile on its own thread, then writes
 * the results in table order. checkSoundPack walks the catalogue instead of the table, so a file
 * without a row is looked for too; from the table it takes only the kinds, which decide the tests
 * that apply. Both tables are function-local statics, built on first use and constant afterwards,
 * which is why threads can hold references into them.
 */
#include "sound/SoundPack.h"

#include "sound/Effects.h"
#include "sound/Score.h"
#include "sound/Scores.h"
#include "sound/SoundCatalogue.h"

#include "Platform/Audio.h"
#include "Platform/File.h"
#include "Sound/FileByteStream.h"
#include "Sound/SoundCatalogue.h"
#include "Sound/WaveLoader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <future>
#include <map>
#include <set>
#include <stdexcept>

namespace content::sound {

const std::vector<CatalogueEntry>& soundCatalogue() {
    // The game's own table: the pack can never name a file the game does not load.
    static const std::vector<CatalogueEntry> entries = [] {
        std::vector<CatalogueEntry> all;
        // Ids are pushed in rising order from 0, so an entry's index equals its id. pathOf relies
        // on that when it indexes by id.
        for (int id = 0; id < _SOUND::SOUND_COUNT; ++id) {
            all.push_back({id, _SOUND::CATALOGUE[id].path});
        }
        return all;
    }();
    return entries;
}

namespace {

constexpr int kMusicRate = 22050;

// Argument order is rate, channels, bits; the last argument is the size of the format chunk, 16
// unless a row asks for 18.
PcmFormat fmt(int rate, int channels, int bits, int fmtSize = 16) {
    return PcmFormat{rate, channels, bits, fmtSize};
}

std::function<Sound(int)> music(const char* score, const char* name) {
    // The lambda keeps the bare pointers, so both strings must live as long as the table; pass
    // literals or other static data. The score is parsed only when the row is built, so a faulty
    // score shows up in buildPackFile and not when the table is made.
    return [score, name](int rate) {
        try {
            return renderLoop(parseScore(score), rate);
        } catch (const std::runtime_error& e) {
            // The parser does not know which score it was given, so the name is put in front here.
            // Exceptions of other types pass through without it.
            throw std::runtime_error(std::string(name) + " " + e.what());
        }
    };
}

const std::string& pathOf(int id) {
    // at() makes a wrong id throw std::out_of_range; a negative one becomes a huge index and
    // throws as well. The reference points into the static catalogue and stays valid.
    return soundCatalogue().at(static_cast<std::size_t>(id)).path;
}

std::vector<std::uint8_t> readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    in.seekg(0, std::ios::end);
    // tellg gives -1 when the file could not be opened, which leads to an empty vector rather than
    // an exception. The caller then sees bytes that do not parse as a WAV.
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    std::vector<std::uint8_t> bytes(size > 0 ? static_cast<std::size_t>(size) : 0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Keeps only what was really read, so a short read does not leave zero bytes at the end that
    // would pass for silence.
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}

} // namespace

const std::vector<PackFile>& packFiles() {
    using K = SoundKind;
    namespace s = scores;
    // Formats: music at 22.05 kHz (stereo where it is heard most; the Doctor's theme in 16-bit
    // mono; the Mech's and the Dread's themes and the ambience, which the game never plays, in
    // 8-bit mono with shorter loops to keep the pack's size down), crisp
    // effects at 44.1 kHz, engine grit and some enemy sounds in 8 bits; a few 18-byte format
    // chunks.
    static const std::vector<PackFile> files{
        {pathOf(0), K::Loop, fmt(22050, 1, 8), "Forest at dusk", 0.7f,
         [](int r) { return fx::forestAmbience(r, 16.0); }},
        {pathOf(1), K::Music, fmt(kMusicRate, 2, 16), "Level 1: Dusk Canopy", 0.45f,
         music(s::kLevel1, "kLevel1")},
        {pathOf(2), K::Music, fmt(kMusicRate, 1, 8), "Level 1 boss: Iron Stride", 0.45f,
         music(s::kLevel1Boss, "kLevel1Boss")},
        {pathOf(3), K::Music, fmt(kMusicRate, 2, 16, 18), "Level 2: Descent", 0.45f,
         music(s::kLevel2, "kLevel2")},
        {pathOf(4), K::Music, fmt(kMusicRate, 1, 8), "Level 2 boss: Foundry", 0.45f,
         music(s::kLevel2Boss, "kLevel2Boss")},
        {pathOf(5), K::Music, fmt(kMusicRate, 2, 16), "Level 3: Tower", 0.45f,
         music(s::kLevel3, "kLevel3")},
        {pathOf(6), K::Music, fmt(kMusicRate, 1, 16), "Level 3 boss: The Doctor", 0.45f,
         music(s::kLevel3Boss, "kLevel3Boss")},
        {pathOf(7), K::Effect, fmt(22050, 1, 16), "", 0.75f, fx::mechStart},
        {pathOf(8), K::Effect, fmt(22050, 1, 16), "", 0.7f,
         [](int r) { return fx::mechStep(r, 0); }},
        {pathOf(9), K::Effect, fmt(22050, 1, 16), "", 0.7f,
         [](int r) { return fx::mechStep(r, 1); }},
        {pathOf(10), K::Loop, fmt(22050, 1, 16), "", 0.09f, fx::chainsawIdle},
        {pathOf(11), K::Effect, fmt(22050, 1, 16), "", 0.18f, fx::chainsawBuzzIntro},
        {pathOf(12), K::Loop, fmt(22050, 1, 16), "", 0.156f, fx::chainsawBuzzLoop},
        {pathOf(13), K::Effect, fmt(44100, 1, 16), "", 0.75f, fx::swoosh},
        {pathOf(14), K::Effect, fmt(22050, 1, 16), "", 0.8f, [](int r) { return fx::grunt(r, 0); }},
        {pathOf(15), K::Effect, fmt(22050, 1, 16), "", 0.8f, [](int r) { return fx::grunt(r, 1); }},
        {pathOf(16), K::Effect, fmt(22050, 1, 16), "", 0.8f, [](int r) { return fx::grunt(r, 2); }},
        {pathOf(17), K::Effect, fmt(44100, 1, 16), "", 0.6f, fx::punchImpact},
        {pathOf(18), K::Effect, fmt(44100, 2, 16), "", 0.8f, fx::swordImpact},
        {pathOf(20), K::Effect, fmt(44100, 2, 16, 18), "", 0.55f, fx::gatling},
        {pathOf(21), K::Effect, fmt(44100, 2, 16), "", 0.65f, fx::emp},
        {pathOf(22), K::Effect, fmt(44100, 1, 16), "", 0.8f, fx::playerPistol},
        {pathOf(23), K::Effect, fmt(44100, 1, 16), "", 0.6f, fx::rifleShot},
        {pathOf(24), K::Effect, fmt(22050, 1, 16), "", 0.4f, fx::rifleFade},
        {pathOf(25), K::Effect, fmt(22050, 1, 8), "", 0.42f, fx::guardPistol},
        {pathOf(26), K::Effect, fmt(22050, 1, 16), "", 0.45f, fx::turretTwoShots},
        {pathOf(27), K::Effect, fmt(44100, 2, 16), "", 0.75f, fx::spreadShot},
        {pathOf(28), K::Impact, fmt(22050, 1, 16), "", 0.2f,
         [](int r) { return fx::bulletImpact(r, 0); }},
        {pathOf(29), K::Impact, fmt(22050, 1, 16), "", 0.24f,
         [](int r) { return fx::bulletImpact(r, 1); }},
        {pathOf(30), K::Impact, fmt(22050, 1, 16), "", 0.24f,
         [](int r) { return fx::bulletImpact(r, 2); }},
        {pathOf(31), K::Impact, fmt(22050, 1, 8), "", 0.25f,
         [](int r) { return fx::bulletImpact(r, 3); }},
        {pathOf(33), K::Effect, fmt(44100, 2, 16), "", 0.95f,
         [](int r) { return fx::bigExplosion(r, 0); }},
        {pathOf(34), K::Effect, fmt(22050, 2, 16), "", 0.95f,
         [](int r) { return fx::bigExplosion(r, 1); }},
        {pathOf(35), K::Effect, fmt(44100, 1, 16, 18), "", 0.85f, fx::smallExplosion},
        {pathOf(36), K::Effect, fmt(22050, 1, 16, 18), "", 0.7f, fx::doctorLaugh},
    };
    return files;
}

std::vector<std::uint8_t> buildPackFile(const PackFile& file) {
    // Rendering happens at the file's own rate, so no resampling step is needed before encoding.
    Sound sound = file.make(file.format.rate);
    if (file.kind == SoundKind::Music) {
        // Master: bring the mix to full scale, then let the soft knee tame the peaks.
        normalise(sound, 1.0f);
        // Both channels get the same curve and gain, which keeps the stereo balance. With a peak
        // of 0.45 the gain after the clip is 0.45 / 0.8808, about 0.511. For a mono sound the
        // right channel is empty and its loop does nothing.
        for (float& v : sound.left) {
            v = softClip(v) * (file.peak / 0.8808f);
        }
        for (float& v : sound.right) {
            v = softClip(v) * (file.peak / 0.8808f);
        }
    } else {
        if (file.kind != SoundKind::Loop) {
            // Block any DC (brown noise in the blasts) and end on silence. Loops are left
            // alone: a filter or a fade there would break the seam.
            for (auto* channel : {&sound.left, &sound.right}) {
                // A new filter for each channel: it carries state from sample to sample, and the
                // end of the left channel must not leak into the start of the right.
                OnePole dc;
                for (float& v : *channel) {
                    v = dc.highpass(v, 20.0, sound.rate);
                }
                // The fade lasts about 5 ms: 220 samples at 44100 Hz, 110 at 22050 Hz. A shorter
                // channel is faded over its whole length, and an empty right channel gives 0, so
                // the loop below neither indexes nor divides.
                const std::size_t fade =
                    std::min(channel->size(), static_cast<std::size_t>(sound.rate / 200));
                // Counts backwards from the end: i = 0 is the last sample and is multiplied by 0,
                // while with a fade of 110 the earliest faded sample keeps 109/110 of its level.
                for (std::size_t i = 0; i < fade; ++i) {
                    (*channel)[channel->size() - 1 - i] *=
                        static_cast<float>(i) / static_cast<float>(fade);
                }
            }
        }
        // Comes after the filter and the fade because both can change the largest sample; done
        // earlier, the file could miss the peak its row asks for.
        normalise(sound, file.peak);
    }
    WavOptions options;
    options.format = file.format;
    options.title = file.title;
    // A 32-bit FNV-1a hash of the path, wrapping as unsigned arithmetic does. The dither thus
    // depends on the path alone and repeats from build to build. The cast to unsigned char keeps
    // the hash the same where plain char is signed.
    std::uint32_t seed = 2166136261u;
    for (char c : file.path) {
        seed = (seed ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    options.ditherSeed = seed;
    return encodeWav(sound, options);
}

void writeSoundPack(const std::filesystem::path& gameDir) {
    const auto& files = packFiles();
    // Files are independent: make them side by side, write them in order.
    std::vector<std::future<std::vector<std::uint8_t>>> jobs;
    jobs.reserve(files.size());
    for (const PackFile& f : files) {
        // The async policy rules out deferred execution, so up to 35 builds, one per row, can run
        // at once. Capturing f by reference is sound because it refers to an element of the static
        // table, not to a loop copy.
        jobs.push_back(std::async(std::launch::async, [&f] { return buildPackFile(f); }));
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        // get() rethrows whatever the build threw, such as a score error. Files written before
        // that stay on disk, and the remaining futures wait for their threads as they are
        // destroyed.
        const std::vector<std::uint8_t> bytes = jobs[i].get();
        const std::filesystem::path target = gameDir / files[i].path;
        // The error code is not looked at: without the directory the stream below fails to open,
        // and that is reported.
        std::error_code ec;
        std::filesystem::create_directories(target.parent_path(), ec);
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, and a full disk may only show then. Testing the stream
        // afterwards covers opening, writing and flushing in one check.
        out.close();
        if (!out) {
            throw std::runtime_error("cannot write " + target.string());
        }
    }
}

std::vector<std::string> checkSoundPack(const std::filesystem::path& gameDir) {
    std::vector<std::string> problems;
    std::set<std::string> seen;
    std::map<std::string, SoundKind> kinds;
    for (const PackFile& f : packFiles()) {
        // Keyed by path, because the catalogue walk below can meet one path under several ids.
        kinds[f.path] = f.kind;
    }
    for (const CatalogueEntry& e : soundCatalogue()) {
        if (!seen.insert(e.path).second) {
            continue; // a second buffer of a file already checked
        }
        const std::filesystem::path file = gameDir / e.path;
        const std::string name = e.path + " (sound " + std::to_string(e.id) + ")";
        std::error_code ec;
        // With the error code overload, a path that cannot be examined counts as missing instead
        // of throwing.
        if (!std::filesystem::is_regular_file(file, ec)) {
            problems.push_back(name + ": missing");
            continue;
        }
        const std::vector<std::uint8_t> bytes = readFile(file);
        const auto info = parseWav(bytes);
        // Takes the optional itself, so a file that did not parse also comes back with faults. The
        // code below dereferences info and divides by its fields only because such files are
        // dropped here.
        const auto faults = judgeWav(info);
        for (const std::string& fault : faults) {
            problems.push_back(name + ": " + fault);
        }
        if (!faults.empty()) {
            continue;
        }
        // Bytes to frames to seconds: 2,646,000 bytes of 16-bit stereo are 661,500 frames of 4
        // bytes, which at 22050 Hz last 30 s.
        const double seconds = static_cast<double>(info->dataSize) / info->blockAlign / info->rate;
        // A path without a row is judged as an effect. The count() test comes first because
        // operator[] would insert a default kind for an unknown path.
        const SoundKind kind = kinds.count(e.path) ? kinds[e.path] : SoundKind::Effect;
        // A wrong length is noted without leaving the loop, so the loader and sample tests still
        // run and one pass shows as much as possible.
        if (kind == SoundKind::Music && (seconds < 20.0 || seconds > 60.0)) {
            problems.push_back(name + ": a music loop of " + std::to_string(seconds) +
                               " s (20 to 60 s expected)");
        }
        if (kind == SoundKind::Impact && seconds > 0.15) {
            problems.push_back(name + ": a bullet impact of " + std::to_string(seconds) +
                               " s (at most 0.15 s: it is heard many times a second)");
        }
        // Then the game's own loader, on a device at the file's rate so that nothing needs
        // resampling: what it cannot take, the game would play silent.
        {
            auto audio = Platform::Audio::openManual(info->rate);
            Platform::File handle = Platform::File::openExistingShared(file.string());
            _SOUND::CFileByteStream stream(handle);
            const _SOUND::WaveLoad load = _SOUND::loadWave(stream, *audio);
            if (!load.buffer || !load.problem.empty()) {
                problems.push_back(name + ": the game's loader refuses it (" +
                                   (load.problem.empty() ? "no buffer" : load.problem) + ")");
                continue;
            }
        }
        const auto samples = decodeSamples(bytes, *info);
        const auto channels = static_cast<std::size_t>(info->channels);
        // Whole frames only. With fewer than two there is no step between samples to measure.
        const std::size_t frames = samples.size() / channels;
        if (frames < 2) {
            continue;
        }
        for (std::size_t c = 0; c < channels; ++c) {
            const float* data = samples.data() + c;
            const float* end = data + frames * channels;
            float top = 0.0f, largestStep = 0.0f;
            // Starting from the first sample makes the first step 0. After the loop this holds the
            // channel's last sample, which the seam test needs.
            float previous = *data;
            for (const float* p = data; p < end; p += channels) {
                top = std::max(top, std::fabs(*p));
                largestStep = std::max(largestStep, std::fabs(*p - previous));
                previous = *p;
            }
            // If the largest step inside the loop is 0.1, a last sample of 0.3 followed by a first
            // one of 0.05 jumps by 0.25 and is reported. A jump equal to the largest step passes.
            if (kind == SoundKind::Music || kind == SoundKind::Loop) {
                // Played over and over: the step from the last frame to the first is heard
                // like any other, and a bigger one than the loop ever takes is a click.
                if (std::fabs(previous - *data) > largestStep) {
                    problems.push_back(name + ": the loop clicks where it joins (channel " +
                                       std::to_string(c) + ")");
                    // One message per file is enough, so the other channel is not examined.
                    break;
                }
            } else {
                // An effect that starts late feels like lag.
                const auto early = std::min(frames, static_cast<std::size_t>(info->rate / 200));
                float earlyPeak = 0.0f;
                for (std::size_t k = 0; k < early; ++k) {
                    earlyPeak = std::max(earlyPeak, std::fabs(data[k * channels]));
                }
                // A channel that peaks at 0.8 must reach 0.2 within its first 220 frames at 44100
                // Hz. A silent channel passes, as it has no peak to compare with.
                if (top > 0.0f && earlyPeak < 0.25f * top) {
                    problems.push_back(name + ": starts late (under a quarter of its peak in the "
                                              "first 5 ms)");
                    break;
                }
            }
        }
    }
    return problems;
}

} // namespace content::sound
