/*
 * Walks nested RIFF chunks over a byte source, keeping the open ones in a chain where depth_ marks
 * the current chunk and entry 0 is the RIFF header. The constructor leaves its outcome in
 * constructed_. findChunk goes one level down and ascend one level up, so a sibling is reached by
 * ascending first. read does not seek: it relies on the source standing at the current chunk's
 * dataStart plus pos.
 */
#include "Sound/RiffStream.h"

#include <algorithm>

namespace _SOUND {

namespace {

constexpr std::uint32_t kHeaderBytes = 8;

// Built byte by byte, so the host's byte order does not matter: the letters RIFF, 52 49 46 46 in
// hex, become 0x46464952.
std::uint32_t littleEndian32(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

} // namespace

CRiffStream::CRiffStream(IByteStream& source) : source_(source) {
    std::uint8_t header[kHeaderBytes] = {};
    std::uint32_t cbRead = 0;
    Result r = source_.read(header, kHeaderBytes, &cbRead);
    ChunkInfo& riff = chunks_[0];
    riff.fourcc = littleEndian32(header);
    riff.size = littleEndian32(header + 4);
    if (!failed(r) && (cbRead < kHeaderBytes || riff.fourcc != FOURCC_RIFF)) {
        r = RESULT_NOT_RIFF;
    }
    if (!failed(r)) {
        std::uint8_t fileType[4];
        r = source_.read(fileType, sizeof fileType, nullptr);
    }
    if (!failed(r)) {
        // A seek by 0 only asks for the position: 12 when the source began at 0, after eight
        // header bytes and four of file type.
        r = source_.seek(0, CURRENT, &riff.dataStart);
    }
    constructed_ = r;
}

// A header cut short by the end of the file counts as the end of the file: its missing bytes
// would otherwise be taken from the previous header.
Result CRiffStream::readHeader(ChunkInfo& chunk) {
    std::uint8_t header[kHeaderBytes] = {};
    std::uint32_t cbRead = 0;
    const Result r = source_.read(header, kHeaderBytes, &cbRead);
    if (failed(r)) {
        return r;
    }
    if (cbRead < kHeaderBytes) {
        return RESULT_END_OF_FILE;
    }
    chunk.fourcc = littleEndian32(header);
    chunk.size = littleEndian32(header + 4);
    return RESULT_OK;
}

Result CRiffStream::findChunk(std::uint32_t fourcc) {
    // The search starts at the parent's first data byte, so chunks can be found in a different
    // order from the file's.
    Result r = source_.seek(static_cast<std::int64_t>(chunks_[depth_].dataStart), BEGIN, nullptr);
    if (failed(r)) {
        return r;
    }
    if (depth_ == MAX_DEPTH) {
        return RESULT_OUT_OF_RANGE;
    }
    ++depth_;
    ChunkInfo& chunk = chunks_[depth_];
    chunk = ChunkInfo{};
    std::uint64_t headerAt = chunks_[depth_ - 1].dataStart;
    bool found = false;
    while (!failed(r) && !found) {
        r = readHeader(chunk);
        if (failed(r)) {
            break;
        }
        if (chunk.fourcc == fourcc) {
            r = source_.seek(0, CURRENT, &chunk.dataStart);
            chunk.pos = 0;
            found = true;
        } else {
            // Odd-sized chunks are followed by a pad byte, as RIFF writers lay them out.
            const std::int64_t skip =
                static_cast<std::int64_t>(chunk.size) + static_cast<std::int64_t>(chunk.size & 1u);
            std::uint64_t next = 0;
            // A size of 5 skips 6 bytes. An empty chunk skips none, yet next still grows by its 8
            // header bytes and passes the check below.
            r = source_.seek(skip, CURRENT, &next);
            // Positions only grow; a search that stood still would read the same header for ever.
            if (!failed(r) && next <= headerAt) {
                r = RESULT_END_OF_FILE;
            }
            headerAt = next;
        }
    }
    if (failed(r)) {
        // Drops the half-filled level and moves the source back to the parent; the caller gets the
        // search's error, not the result of this call.
        ascend();
        return r;
    }
    return RESULT_OK;
}

Result CRiffStream::ascend() {
    if (depth_ == 0) {
        return RESULT_OUT_OF_RANGE;
    }
    --depth_;
    // The parent's pos does not count bytes read in the child, so the source returns to where
    // reading in the parent itself stopped.
    const ChunkInfo& parent = chunks_[depth_];
    return source_.seek(static_cast<std::int64_t>(parent.dataStart + parent.pos), BEGIN, nullptr);
}

Result CRiffStream::read(void* buffer, std::uint32_t count, std::uint32_t* cbReceived) {
    ChunkInfo& chunk = chunks_[depth_];
    // With size 100 and pos 90, a request for 20 delivers 10 and RESULT_SHORT. At the chunk's very
    // end n is 0, which the file and memory streams answer with end of file.
    const std::uint64_t left = chunk.size - std::min<std::uint64_t>(chunk.pos, chunk.size);
    const auto n = static_cast<std::uint32_t>(std::min<std::uint64_t>(count, left));
    std::uint32_t received = 0;
    const Result r = source_.read(buffer, n, &received);
    if (cbReceived != nullptr) {
        *cbReceived = received;
    }
    if (failed(r)) {
        return r;
    }
    chunk.pos += received;
    return received < count ? RESULT_SHORT : RESULT_OK;
}

Result CRiffStream::seek(std::int64_t offset, int origin, std::uint64_t* pos) {
    ChunkInfo& chunk = chunks_[depth_];
    std::int64_t base = 0;
    switch (origin) {
    case BEGIN:
        break;
    case CURRENT:
        base = static_cast<std::int64_t>(chunk.pos);
        break;
    case END:
        base = static_cast<std::int64_t>(chunk.size);
        break;
    default:
        return RESULT_BAD_ORIGIN;
    }
    std::int64_t target = 0;
    // The position just past the last byte is still allowed; a refused seek leaves pos and the
    // source untouched.
    if (__builtin_add_overflow(base, offset, &target) || target < 0 ||
        target > static_cast<std::int64_t>(chunk.size)) {
        return RESULT_OUT_OF_RANGE;
    }
    std::uint64_t absolute = 0;
    const Result r =
        source_.seek(static_cast<std::int64_t>(chunk.dataStart) + target, BEGIN, &absolute);
    if (failed(r)) {
        return r;
    }
    chunk.pos = absolute - chunk.dataStart;
    if (pos != nullptr) {
        *pos = chunk.pos;
    }
    return RESULT_OK;
}

} // namespace _SOUND
