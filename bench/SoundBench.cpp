// Loading the whole sound catalogue, against SDL's own WAV loader on the same files in the same
// run. Two catalogues of typical lengths: one already in the device format (44.1 kHz 16-bit
// stereo: only reading counts), and one in the smaller formats sound files usually have, which
// both sides convert to the device format as a game must before mixing.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "Platform/Audio.h"
#include "Sound/SoundCatalogue.h"
#include "Sound/SoundManager.h"

namespace {

namespace fs = std::filesystem;

struct Format {
    std::uint16_t channels;
    std::uint32_t rate;
    std::uint16_t bits;
};

void put16(std::string& b, std::uint32_t v) {
    b.push_back(static_cast<char>(v & 0xFF));
    b.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void put32(std::string& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// A WAV file of that many milliseconds of a quiet saw tone.
std::string wavFile(const Format& f, std::uint32_t ms) {
    const std::uint32_t frames = f.rate / 1000 * ms;
    const std::uint16_t align = static_cast<std::uint16_t>(f.channels * f.bits / 8);
    const std::uint32_t dataBytes = frames * align;
    std::string b = "RIFF";
    put32(b, 4 + 8 + 16 + 8 + dataBytes);
    b += "WAVEfmt ";
    put32(b, 16);
    put16(b, 1);
    put16(b, f.channels);
    put32(b, f.rate);
    put32(b, f.rate * align);
    put16(b, align);
    put16(b, f.bits);
    b += "data";
    put32(b, dataBytes);
    b.reserve(b.size() + dataBytes);
    for (std::uint32_t i = 0; i < frames * f.channels; ++i) {
        const int level = static_cast<int>(i % 200) * 40 - 4000;
        if (f.bits == 8) {
            b.push_back(static_cast<char>(128 + level / 256));
        } else {
            put16(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(level)));
        }
    }
    return b;
}

// Lengths by id: ambience and music are long, effects short.
std::uint32_t lengthMs(int id) {
    if (id <= 6) {
        return id == 0 ? 20000 : 30000;
    }
    if (id == 33 || id == 34 || id == 36) {
        return 1500;
    }
    if (id >= 28 && id <= 31) {
        return 150;
    }
    return 500;
}

enum Kind { kDevice, kMono, kMixed };

class Catalogue {
public:
    Catalogue(const char* name, int kind) {
        root_ = fs::temp_directory_path() /
                ("skarnveil_soundbench_" + std::to_string(::getpid()) + "_" + name);
        for (int id = 0; id < SoundManager::kSoundCount; ++id) {
            Format f = kind == kDevice ? Format{2, 44100, 16}
                       : kind == kMono ? Format{1, 44100, 16}
                                       : Format{1, 22050, 16};
            if (kind == kMixed && id >= 7 && id % 3 == 0) {
                f = Format{1, 22050, 8};
            }
            const fs::path path = root_ / _SOUND::CATALOGUE[id].path;
            paths_.push_back(path.string());
            fs::create_directories(path.parent_path());
            const std::string bytes = wavFile(f, lengthMs(id));
            std::ofstream(path, std::ios::binary).write(bytes.data(), bytes.size());
            totalBytes_ += bytes.size();
        }
    }
    ~Catalogue() { fs::remove_all(root_); }

    const fs::path& root() const { return root_; }
    const std::vector<std::string>& paths() const { return paths_; }
    std::size_t totalBytes() const { return totalBytes_; }

private:
    fs::path root_;
    std::vector<std::string> paths_;
    std::size_t totalBytes_ = 0;
};

// SDL's loader for every entry, each kept loaded until the end as a game keeps its sounds;
// converted to the device format when the file is not in it.
std::size_t loadWithSdl(const Catalogue& catalogue, bool convert) {
    std::vector<std::unique_ptr<Uint8, void (*)(Uint8*)>> loaded;
    std::vector<std::vector<Uint8>> converted;
    std::size_t bytes = 0;
    for (const std::string& path : catalogue.paths()) {
        SDL_AudioSpec fileFormat{};
        Uint8* data = nullptr;
        Uint32 length = 0;
        if (SDL_LoadWAV(path.c_str(), &fileFormat, &data, &length) == nullptr) {
            continue;
        }
        loaded.emplace_back(data, [](Uint8* p) { SDL_FreeWAV(p); });
        SDL_AudioCVT cvt;
        if (convert && SDL_BuildAudioCVT(&cvt, fileFormat.format, fileFormat.channels,
                                         fileFormat.freq, AUDIO_S16SYS, 2, 44100) > 0) {
            std::vector<Uint8>& out = converted.emplace_back(
                static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
            std::copy(data, data + length, out.begin());
            cvt.buf = out.data();
            cvt.len = static_cast<int>(length);
            SDL_ConvertAudio(&cvt);
            out.resize(static_cast<std::size_t>(cvt.len_cvt));
            loaded.pop_back(); // the converted copy is what would be kept
            bytes += out.size();
        } else {
            bytes += length;
        }
    }
    return bytes;
}

double millisecondsOf(auto&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Each iteration loads the catalogue both ways, alternating, so both see the same cache state.
void loadCatalogue(benchmark::State& state, Kind kind) {
    const char* names[] = {"device", "mono", "mixed"};
    const Catalogue catalogue(names[kind], kind);
    double ours = 0.0;
    double peer = 0.0;
    for (auto _ : state) {
        const double ms = millisecondsOf([&] {
            SoundManager sounds(Platform::Audio::openManual(44100), catalogue.root().string());
            benchmark::DoNotOptimize(sounds.hasBuffer(36));
        });
        ours += ms;
        peer += millisecondsOf(
            [&] { benchmark::DoNotOptimize(loadWithSdl(catalogue, kind != kDevice)); });
        state.SetIterationTime(ms / 1000.0);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = ours / n;
    state.counters["sdl_ms"] = peer / n;
    state.counters["ratio"] = peer > 0.0 ? ours / peer : 0.0;
    state.counters["file_MB"] = static_cast<double>(catalogue.totalBytes()) / 1e6;
}

// 44.1 kHz 16-bit stereo: nothing to convert.
void loadCatalogueDeviceFormat(benchmark::State& state) {
    loadCatalogue(state, kDevice);
}
// 44.1 kHz 16-bit mono: only the channels are converted.
void loadCatalogueMono44k(benchmark::State& state) {
    loadCatalogue(state, kMono);
}
// 22.05 kHz mono, 16-bit and 8-bit: resampled to the device rate, which dominates.
void loadCatalogueMixed22k(benchmark::State& state) {
    loadCatalogue(state, kMixed);
}

BENCHMARK(loadCatalogueDeviceFormat)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(loadCatalogueMono44k)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(loadCatalogueMixed22k)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
