#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

// Small RIFF / WAV files made byte by byte in the tests.
namespace wav {

using Bytes = std::vector<std::uint8_t>;

inline void put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void put32(Bytes& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

struct Chunk {
    std::string id; // four characters
    Bytes data;
    std::optional<std::uint32_t> storedSize = {}; // the header's size when it lies
};

// A RIFF file of these chunks; odd-sized data gets its pad byte.
inline Bytes riff(const std::vector<Chunk>& chunks, const std::string& form = "WAVE") {
    Bytes body(form.begin(), form.end());
    for (const Chunk& c : chunks) {
        body.insert(body.end(), c.id.begin(), c.id.end());
        put32(body, c.storedSize.value_or(static_cast<std::uint32_t>(c.data.size())));
        body.insert(body.end(), c.data.begin(), c.data.end());
        if (c.data.size() % 2 == 1) {
            body.push_back(0);
        }
    }
    Bytes file{'R', 'I', 'F', 'F'};
    put32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

struct Format {
    std::uint16_t tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 44100;
    std::uint16_t bits = 16;
    std::optional<std::uint16_t> blockAlign = {};
    std::optional<std::uint16_t> extraSize = {}; // written as an 18-byte record when given
};

inline Bytes fmtData(const Format& f) {
    Bytes b;
    const std::uint16_t align = f.blockAlign.value_or(f.channels * f.bits / 8);
    put16(b, f.tag);
    put16(b, f.channels);
    put32(b, f.rate);
    put32(b, f.rate * align);
    put16(b, align);
    put16(b, f.bits);
    if (f.extraSize) {
        put16(b, *f.extraSize);
    }
    return b;
}

// frames of a constant, clearly audible level in the format's own encoding.
inline Bytes samples(const Format& f, std::uint32_t frames, int level = 8000) {
    Bytes b;
    for (std::uint32_t i = 0; i < frames * f.channels; ++i) {
        if (f.bits == 8) {
            b.push_back(static_cast<std::uint8_t>(128 + level / 256));
        } else {
            put16(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(level)));
        }
    }
    return b;
}

inline Bytes pcm(const Format& f, std::uint32_t frames, int level = 8000) {
    return riff({{"fmt ", fmtData(f)}, {"data", samples(f, frames, level)}});
}

// A sound of that length in milliseconds.
inline Bytes pcmMs(const Format& f, std::uint32_t ms, int level = 8000) {
    return pcm(f, f.rate * ms / 1000, level);
}

inline void write(const std::filesystem::path& path, const Bytes& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

} // namespace wav
