/*
 * Builds the bytes of a PCM WAV from a Sound and takes such bytes apart again. Writing appends
 * little-endian fields to one byte vector, so the order of the put calls is the layout of the
 * file, and the RIFF size is patched in last. Reading goes in stages: parseWav records the format
 * and where the samples lie, judgeWav turns that record into messages, and decodeSamples applies
 * it to the same bytes. No state is kept between calls.
 */
#include "sound/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace content::sound {

namespace {

// Shifts fix the byte order whatever the host's own is: 22050 (0x5622) becomes 22 56. Bits above
// the low sixteen are dropped.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// Needs at least four characters, hence the trailing space in "fmt "; the terminator is not
// written.
void putId(std::vector<std::uint8_t>& out, const char* id) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(id[i]));
    }
}

// Overwrites instead of appending, so all four bytes from `at` must already exist.
void set32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out[at + i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
    }
}

std::uint32_t get16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8);
}

std::uint32_t get32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return get16(b, at) | (get16(b, at + 2) << 16);
}

// The LIST/INFO chunk with the title and the software; every piece is padded to an even size so
// that readers which skip chunks by their stored size stay aligned.
std::vector<std::uint8_t> infoChunk(const std::string& title) {
    std::vector<std::uint8_t> body;
    putId(body, "INFO");
    // The stored size includes the terminator and any padding: "door" takes 5 bytes with its
    // terminator, is padded to 6, and 6 is what gets stored.
    auto field = [&body](const char* id, const std::string& text) {
        std::string s = text;
        s.push_back('\0');
        if (s.size() % 2) {
            s.push_back('\0');
        }
        putId(body, id);
        put32(body, static_cast<std::uint32_t>(s.size()));
        body.insert(body.end(), s.begin(), s.end());
    };
    field("INAM", title);
    field("ISFT", "Skarnveil content tool");
    std::vector<std::uint8_t> chunk;
    putId(chunk, "LIST");
    put32(chunk, static_cast<std::uint32_t>(body.size()));
    chunk.insert(chunk.end(), body.begin(), body.end());
    return chunk;
}

} // namespace

std::vector<std::uint8_t> encodeWav(const Sound& sound, const WavOptions& options) {
    const PcmFormat& f = options.format;
    // The sample loop below writes one byte for 8 bits and two otherwise, so `bits` must be 8 or
    // 16 for the header to agree with the data.
    const int bytesPerSample = f.bits / 8;
    const int blockAlign = bytesPerSample * f.channels;
    const std::size_t frames = sound.frames();
    std::uint32_t dataSize = static_cast<std::uint32_t>(frames * blockAlign);

    std::vector<std::uint8_t> out;
    // The extra 128 bytes are only a reservation for the headers; a long title just makes the
    // vector grow.
    out.reserve(dataSize + 128);
    putId(out, "RIFF");
    put32(out, 0); // patched below
    putId(out, "WAVE");

    putId(out, "fmt ");
    put32(out, static_cast<std::uint32_t>(f.fmtChunkSize));
    put16(out, 1); // PCM
    put16(out, static_cast<std::uint32_t>(f.channels));
    put32(out, static_cast<std::uint32_t>(f.rate));
    put32(out, static_cast<std::uint32_t>(f.rate * blockAlign));
    put16(out, static_cast<std::uint32_t>(blockAlign));
    put16(out, static_cast<std::uint32_t>(f.bits));
    // A zero here says that no extension follows. The chunk size must be 16 or 18, because no
    // other length matches the fields written.
    if (f.fmtChunkSize >= 18) {
        put16(out, 0);
    }

    if (!options.title.empty()) {
        const auto list = infoChunk(options.title);
        out.insert(out.end(), list.begin(), list.end());
    }

    putId(out, "data");
    put32(out, dataSize);
    // A fresh generator for each call makes the same sound and options give the same bytes.
    Rng dither(options.ditherSeed);
    for (std::size_t i = 0; i < frames; ++i) {
        for (int c = 0; c < f.channels; ++c) {
            float v;
            if (f.channels == 1) {
                v = sound.stereo() ? 0.5f * (sound.left[i] + sound.right[i]) : sound.left[i];
            } else {
                // The frame count comes from `left` alone, so a stereo sound needs a `right` at
                // least as long.
                v = (c == 0 || !sound.stereo()) ? sound.left[i] : sound.right[i];
            }
            v = std::clamp(v, -1.0f, 1.0f);
            if (f.bits == 8) {
                const float d = (dither.uniform() - dither.uniform()); // one LSB, triangular
                const long q = std::lround(v * 127.0f + d);
                // Silence comes out as 127, 128 or 129 depending on the dither. Full scale can
                // round to 128, which would be 256 after the offset, hence the clamp after the
                // addition.
                out.push_back(static_cast<std::uint8_t>(std::clamp(q + 128L, 0L, 255L)));
            } else {
                const long q = std::lround(v * 32767.0f);
                put16(out, static_cast<std::uint32_t>(static_cast<std::uint16_t>(
                               static_cast<std::int16_t>(std::clamp(q, -32768L, 32767L)))));
            }
        }
    }
    // Happens for 8-bit mono with an odd number of frames. The pad byte is left out of the data
    // chunk's size but counted in the RIFF size.
    if (dataSize % 2) {
        out.push_back(0); // RIFF pad byte
    }
    // The RIFF size leaves out its own id and size field. An empty sound with a 16-byte format
    // chunk and no title makes 44 bytes and stores 36.
    set32(out, 4, static_cast<std::uint32_t>(out.size() - 8));
    return out;
}

std::optional<WavInfo> parseWav(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }
    WavInfo info;
    std::size_t at = 12;
    // Fewer than eight bytes left over cannot hold a chunk header and are ignored.
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = get32(bytes, at + 4);
        const std::size_t body = at + 8;
        // The loop condition guarantees body <= bytes.size(), so this subtraction cannot wrap,
        // whereas body + size could where size_t has 32 bits.
        if (size > bytes.size() - body) {
            return std::nullopt;
        }
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && !info.hasFormat) {
            // The reads below reach body + 15; a longer format chunk is accepted and its extra
            // bytes skipped.
            if (size < 16) {
                return std::nullopt;
            }
            info.hasFormat = true;
            info.formatTag = static_cast<int>(get16(bytes, body));
            info.channels = static_cast<int>(get16(bytes, body + 2));
            info.rate = static_cast<int>(get32(bytes, body + 4));
            info.avgBytesPerSecond = static_cast<int>(get32(bytes, body + 8));
            info.blockAlign = static_cast<int>(get16(bytes, body + 12));
            info.bits = static_cast<int>(get16(bytes, body + 14));
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0 && !info.hasData) {
            info.hasData = true;
            info.dataSize = size;
            info.dataOffset = body;
        }
        // Tested after the "data" branch so that an odd-sized data chunk does not report itself.
        // Only the first such chunk is kept.
        if (size % 2 == 1 && !info.hasData && info.oddChunkBeforeData.empty()) {
            info.oddChunkBeforeData.assign(reinterpret_cast<const char*>(bytes.data() + at), 4);
        }
        // A last odd chunk without its pad byte puts `at` one past the end, which simply ends the
        // loop.
        at = body + size + (size % 2);
    }
    return info;
}

std::vector<std::string> judgeWav(const std::optional<WavInfo>& info) {
    std::vector<std::string> problems;
    if (!info) {
        problems.push_back("not a RIFF WAVE file (or a chunk runs past the end)");
        return problems;
    }
    if (!info->hasFormat) {
        problems.push_back("no \"fmt \" chunk");
    } else {
        if (info->formatTag != 1) {
            problems.push_back("format tag " + std::to_string(info->formatTag) + " is not PCM");
        }
        if (info->channels < 1 || info->channels > 2) {
            problems.push_back(std::to_string(info->channels) + " channels (1 or 2 expected)");
        }
        if (info->bits != 8 && info->bits != 16) {
            problems.push_back(std::to_string(info->bits) + " bits per sample (8 or 16 expected)");
        }
        if (info->rate < 8000 || info->rate > 96000) {
            problems.push_back("sample rate " + std::to_string(info->rate) + " Hz");
        }
        // With 0 channels both alignments could be 0 and agree, so zero is refused separately
        // below.
        const int expectedAlign = info->channels * info->bits / 8;
        if (info->blockAlign != expectedAlign || expectedAlign == 0) {
            problems.push_back("block alignment " + std::to_string(info->blockAlign) +
                               " does not match " + std::to_string(info->channels) +
                               " channels of " + std::to_string(info->bits) + " bits");
        } else if (info->avgBytesPerSecond != info->rate * info->blockAlign) {
            problems.push_back("average bytes per second " +
                               std::to_string(info->avgBytesPerSecond) + " is not rate x block");
        }
    }
    if (!info->oddChunkBeforeData.empty()) {
        problems.push_back("odd-sized \"" + info->oddChunkBeforeData +
                           "\" chunk before \"data\" (the game skips chunks without the pad byte)");
    }
    if (!info->hasData) {
        problems.push_back("no \"data\" chunk");
    } else if (info->dataSize == 0) {
        problems.push_back("empty \"data\" chunk");
    } else if (info->hasFormat && info->blockAlign > 0 &&
               info->blockAlign == info->channels * info->bits / 8 &&
               info->dataSize % info->blockAlign != 0) {
        problems.push_back("data size " + std::to_string(info->dataSize) +
                           " is not a whole number of " + std::to_string(info->blockAlign) +
                           "-byte blocks");
    }
    return problems;
}

std::vector<float> decodeSamples(const std::vector<std::uint8_t>& bytes, const WavInfo& info) {
    std::vector<float> out;
    if (!info.hasData || (info.bits != 8 && info.bits != 16)) {
        return out;
    }
    // Both ends are held within the bytes, so a record that reaches past them yields fewer
    // samples.
    const std::size_t end = std::min(bytes.size(), info.dataOffset + info.dataSize);
    const std::size_t start = std::min(end, info.dataOffset);
    const std::uint8_t* src = bytes.data() + start;
    if (info.bits == 8) {
        out.resize(end - start);
        for (std::size_t i = 0; i < out.size(); ++i) {
            // 8-bit samples are unsigned around 128: 0 gives -1 and 255 gives 127/128.
            out[i] = (static_cast<int>(src[i]) - 128) / 128.0f;
        }
    } else {
        out.resize((end - start) / 2);
        for (std::size_t i = 0; i < out.size(); ++i) {
            // The cast restores the sign: bytes FF FF make 65535, which becomes -1. A full-scale
            // sample encoded as 32767 reads back just under 1.
            const auto v = static_cast<std::int16_t>(src[2 * i] | (src[2 * i + 1] << 8));
            out[i] = v / 32768.0f;
        }
    }
    return out;
}

} // namespace content::sound
