#pragma once

#include <cstdint>

namespace _SOUND {

// Outcomes of the WAV readers: negative is failure, 0 success, 1 success with fewer bytes than
// asked.
using Result = std::int32_t;

inline constexpr Result RESULT_OK = 0;
inline constexpr Result RESULT_SHORT = 1;
inline constexpr Result RESULT_NOT_RIFF = static_cast<Result>(0x80004005u);
inline constexpr Result RESULT_END_OF_FILE = static_cast<Result>(0x80070026u);
// The chunk chain is full or empty, or a seek left the current chunk.
inline constexpr Result RESULT_OUT_OF_RANGE = static_cast<Result>(0x8007000Eu);
inline constexpr Result RESULT_BAD_ORIGIN = static_cast<Result>(0x80070057u);
// A seek before the start of a stream (the platform's "invalid argument").
inline constexpr Result RESULT_BAD_POSITION = static_cast<Result>(0x80070016u);

constexpr bool failed(Result r) {
    return r < 0;
}

// A source of bytes with a position. Positions are 64-bit so that adding a chunk's 32-bit
// unsigned size can never wrap round.
class IByteStream {
public:
    enum Origin { BEGIN = 0, CURRENT = 1, END = 2 };

    // Reads up to count bytes at the current position and advances past them; the number
    // delivered goes to *cbRead when given.
    virtual Result read(void* buffer, std::uint32_t count, std::uint32_t* cbRead) = 0;
    // Moves to offset from origin (0 start, 1 current position, 2 end); the new absolute
    // position goes to *newPosition when given.
    virtual Result seek(std::int64_t offset, int origin, std::uint64_t* newPosition) = 0;
    virtual ~IByteStream() = default;
};

} // namespace _SOUND
