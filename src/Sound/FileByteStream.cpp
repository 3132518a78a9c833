/*
 * Serves small reads from a 512-byte block and leaves the file alone until bytes are really
 * needed. Two positions are kept: a seek sets the logical one, and readFile brings the file to it
 * before reading. filePos_ has to stay true to the file, since readFile skips its own seek when
 * the two agree.
 */
#include "Sound/FileByteStream.h"

#include <algorithm>
#include <cstring>

#include "Platform/File.h"

namespace _SOUND {

CFileByteStream::CFileByteStream(Platform::File& file) : file_(file) {
    std::uint64_t at = 0;
    if (!failed(file_.seek64(0, CURRENT, &at))) {
        pos_ = filePos_ = at;
    }
}

Result CFileByteStream::readFile(std::uint8_t* into, std::uint32_t count, std::uint32_t& received) {
    received = 0;
    if (filePos_ != pos_) {
        const Result r = file_.seek64(static_cast<std::int64_t>(pos_), BEGIN, &filePos_);
        if (failed(r)) {
            return r;
        }
    }
    const Result r = file_.read(into, count, &received);
    filePos_ += received;
    return r;
}

Result CFileByteStream::read(void* buffer, std::uint32_t count, std::uint32_t* cbReceived) {
    auto* out = static_cast<std::uint8_t*>(buffer);
    std::uint32_t total = 0;
    Result result = RESULT_OK;
    while (total < count) {
        // With bytes 0 to 511 buffered, a read of 2000 bytes at 12 copies 500 from the block, then
        // takes the other 1500 straight from the file.
        if (pos_ >= aheadStart_ && pos_ < aheadStart_ + aheadBytes_) {
            const auto at = static_cast<std::uint32_t>(pos_ - aheadStart_);
            const std::uint32_t n = std::min(count - total, aheadBytes_ - at);
            std::memcpy(out + total, ahead_.data() + at, n);
            total += n;
            pos_ += n;
            continue;
        }
        std::uint32_t got = 0;
        if (count - total >= READ_AHEAD) {
            result = readFile(out + total, count - total, got);
            total += got;
            pos_ += got;
            break; // the file delivers all it has in one call
        }
        const std::uint64_t start = pos_;
        result = readFile(ahead_.data(), READ_AHEAD, got);
        // The block's bounds follow what arrived, so after a failed fill none of the old contents
        // count as buffered.
        aheadStart_ = start;
        aheadBytes_ = got;
        if (failed(result) || got == 0) {
            break;
        }
    }
    if (total > 0 && result == RESULT_END_OF_FILE) {
        result = RESULT_OK; // the end came after some bytes: fewer than asked is a success
    }
    // A count of 0 also ends here and reports end of file; any other error is passed on.
    if (total == 0) {
        result = failed(result) && result != RESULT_END_OF_FILE ? result : RESULT_END_OF_FILE;
    }
    if (cbReceived != nullptr) {
        *cbReceived = total;
    }
    return result;
}

Result CFileByteStream::seek(std::int64_t offset, int origin, std::uint64_t* newPosition) {
    std::int64_t base = 0;
    switch (origin) {
    case BEGIN:
        break;
    case CURRENT:
        base = static_cast<std::int64_t>(pos_);
        break;
    case END: {
        std::uint64_t end = 0;
        const Result r = file_.seek64(0, END, &end);
        if (failed(r)) {
            return r;
        }
        // Asking for the end really moved the file; unrecorded, the next read could skip its seek
        // and start there.
        filePos_ = end;
        base = static_cast<std::int64_t>(end);
        break;
    }
    default:
        return RESULT_BAD_ORIGIN;
    }
    std::int64_t target = 0;
    if (__builtin_add_overflow(base, offset, &target) || target < 0) {
        return RESULT_BAD_POSITION;
    }
    // The file itself is moved by the next read that needs it.
    pos_ = static_cast<std::uint64_t>(target);
    if (newPosition != nullptr) {
        *newPosition = pos_;
    }
    return RESULT_OK;
}

} // namespace _SOUND
