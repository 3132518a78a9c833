#pragma once

#include "Sound/ByteStream.h"

#include <array>
#include <cstdint>

namespace _SOUND {

// A chunk identifier as it reads from the file: the first character in the lowest byte.
constexpr std::uint32_t makeFourcc(const char (&id)[5]) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(id[0])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(id[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(id[2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(id[3])) << 24;
}

inline constexpr std::uint32_t FOURCC_RIFF = makeFourcc("RIFF");
inline constexpr std::uint32_t FOURCC_FMT = makeFourcc("fmt ");
inline constexpr std::uint32_t FOURCC_DATA = makeFourcc("data");

// One open chunk: its header and where reading stands inside its data.
struct ChunkInfo {
    std::uint32_t fourcc = 0;
    std::uint32_t size = 0;      // the data size as stored in the header
    std::uint64_t dataStart = 0; // offset in the source of the first data byte
    std::uint64_t pos = 0;       // read position inside the data, 0 to size
};

// Walks the chunk tree of a RIFF file on top of any byte stream: descend into a child chunk by
// its identifier, read or seek inside it, come back up. Record 0 is the RIFF chunk itself.
class CRiffStream final : public IByteStream {
public:
    static constexpr std::uint32_t MAX_DEPTH = 3;

    // Reads the RIFF header and leaves the source at the first sub-chunk (offset 12). A source
    // that is not RIFF is not refused here; constructionResult() tells, and findChunk will then
    // not find what it looks for.
    explicit CRiffStream(IByteStream& source);

    // Descends into the first child of the current chunk with that identifier; the search
    // always starts at the first child. On failure the chain is as it was before.
    Result findChunk(std::uint32_t fourcc);
    // Leaves the current chunk and puts the source back where the parent stood.
    Result ascend();

    // Within the current chunk only: 1 when the chunk ended before count bytes.
    Result read(void* buffer, std::uint32_t count, std::uint32_t* cbReceived) override;
    Result seek(std::int64_t offset, int origin, std::uint64_t* pos) override;

    std::uint32_t depth() const { return depth_; }
    const ChunkInfo& current() const { return chunks_[depth_]; }
    Result constructionResult() const { return constructed_; }

private:
    Result readHeader(ChunkInfo& chunk);

    IByteStream& source_;
    std::array<ChunkInfo, MAX_DEPTH + 1> chunks_{};
    std::uint32_t depth_ = 0;
    Result constructed_ = RESULT_OK;
};

} // namespace _SOUND
