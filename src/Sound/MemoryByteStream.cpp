/*
 * Copies bytes out of a memory span from a position that seek may set anywhere from 0 up, and
 * reports end of file when a read delivers nothing.
 */
#include "Sound/MemoryByteStream.h"

#include <algorithm>
#include <cstring>

namespace _SOUND {

Result CMemoryByteStream::read(void* buffer, std::uint32_t count, std::uint32_t* cbReceived) {
    std::uint32_t n = 0;
    // Past the end, the unsigned size minus pos_ would wrap to a huge number. With 10 bytes and
    // pos_ at 8, asking for 4 delivers 2 and still succeeds.
    if (pos_ < bytes_.size()) {
        n = static_cast<std::uint32_t>(std::min<std::uint64_t>(count, bytes_.size() - pos_));
    }
    if (n > 0) {
        std::memcpy(buffer, bytes_.data() + pos_, n);
        pos_ += n;
    }
    if (cbReceived != nullptr) {
        *cbReceived = n;
    }
    return n == 0 ? RESULT_END_OF_FILE : RESULT_OK;
}

Result CMemoryByteStream::seek(std::int64_t offset, int origin, std::uint64_t* newPosition) {
    std::int64_t base = 0;
    switch (origin) {
    case BEGIN:
        break;
    case CURRENT:
        base = static_cast<std::int64_t>(pos_);
        break;
    case END:
        base = static_cast<std::int64_t>(bytes_.size());
        break;
    default:
        return RESULT_BAD_ORIGIN;
    }
    std::int64_t target = 0;
    if (__builtin_add_overflow(base, offset, &target) || target < 0) {
        return RESULT_BAD_POSITION;
    }
    pos_ = static_cast<std::uint64_t>(target);
    if (newPosition != nullptr) {
        *newPosition = pos_;
    }
    return RESULT_OK;
}

} // namespace _SOUND
