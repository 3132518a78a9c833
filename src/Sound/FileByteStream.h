#pragma once

#include <array>
#include <cstdint>

#include "Sound/ByteStream.h"

namespace Platform {
class File;
}

namespace _SOUND {

// Bytes of an open file, from where the file stands when the stream is made. The file stays the
// caller's: it is neither opened nor closed here. Small reads (chunk headers, the format record)
// are served from a read-ahead block so that walking a RIFF file costs few system calls; large
// reads go straight to the file.
class CFileByteStream final : public IByteStream {
public:
    explicit CFileByteStream(Platform::File& file);

    // The platform's result codes pass through: a failed read as 0x8007xxxx from the system
    // error, and no byte read at all as end of file.
    Result read(void* buffer, std::uint32_t count, std::uint32_t* cbReceived) override;
    Result seek(std::int64_t offset, int origin, std::uint64_t* newPosition) override;

private:
    static constexpr std::uint32_t READ_AHEAD = 512;

    // Reads at pos_ from the file itself, seeking it there first when needed.
    Result readFile(std::uint8_t* into, std::uint32_t count, std::uint32_t& received);

    Platform::File& file_;
    std::uint64_t pos_ = 0;     // where the next read starts
    std::uint64_t filePos_ = 0; // where the file itself stands
    std::uint64_t aheadStart_ = 0;
    std::uint32_t aheadBytes_ = 0;
    std::array<std::uint8_t, READ_AHEAD> ahead_{};
};

} // namespace _SOUND
