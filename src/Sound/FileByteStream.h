#pragma once

#include "Sound/ByteStream.h"

namespace Platform {
class File;
}

namespace _SOUND {

// Bytes of an open file. The file stays the caller's: it is neither opened nor closed here.
class CFileByteStream final : public IByteStream {
public:
    explicit CFileByteStream(Platform::File& file) : file_(file) {}

    // The platform's result codes pass through: a failed read as 0x8007xxxx from the system
    // error, and no byte read at all as end of file.
    Result read(void* buffer, std::uint32_t count, std::uint32_t* cbReceived) override;
    Result seek(std::int64_t offset, int origin, std::uint64_t* newPosition) override;

private:
    Platform::File& file_;
};

} // namespace _SOUND
