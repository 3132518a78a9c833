#pragma once

// Writing and reading back PCM WAV files: RIFF, a "fmt " chunk, an optional "LIST" chunk and
// "data".

#include "sound/Synth.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace content::sound {

struct PcmFormat {
    int rate = 22050;
    int channels = 1;
    int bits = 16;
    // 16 is the classic PCM format chunk; 18 adds the (zero) extra-size field.
    int fmtChunkSize = 16;
};

struct WavOptions {
    PcmFormat format;
    std::string title; // when not empty, written as a LIST/INFO chunk
    std::uint32_t ditherSeed = 1;
};

// Encodes a sound in the given format: mono to stereo duplicates, stereo to mono averages, 8-bit
// gets triangular dither from the seed. Samples are clamped to [-1, 1].
std::vector<std::uint8_t> encodeWav(const Sound& sound, const WavOptions& options);

struct WavInfo {
    int formatTag = 0;
    int channels = 0;
    int rate = 0;
    int avgBytesPerSecond = 0;
    int blockAlign = 0;
    int bits = 0;
    std::uint32_t dataSize = 0;
    std::size_t dataOffset = 0; // of the first sample byte in the file
    bool hasFormat = false;
    bool hasData = false;
    // An odd-sized chunk ahead of "data": a reader that skips chunks by their stored size,
    // without the pad byte, loses its place there. Empty when there is none.
    std::string oddChunkBeforeData;
};

// Walks the top-level chunks of a RIFF file; returns nothing when the bytes are not RIFF/WAVE or a
// chunk runs past the end. The caller judges the format.
std::optional<WavInfo> parseWav(const std::vector<std::uint8_t>& bytes);

// Every problem with a parsed file, as short messages (empty when the file is a playable PCM WAV).
std::vector<std::string> judgeWav(const std::optional<WavInfo>& info);

// The samples of a parsed file as floats, channel 0 then channel 1 interleaved as in the file.
std::vector<float> decodeSamples(const std::vector<std::uint8_t>& bytes, const WavInfo& info);

} // namespace content::sound
