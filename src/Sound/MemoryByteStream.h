#pragma once

#include "Sound/ByteStream.h"

#include <cstdint>
#include <span>

namespace _SOUND {

// Bytes held in memory, read like a file: seeking past the end is allowed and reading there
// delivers nothing. The bytes are not copied and must outlive the stream.
class CMemoryByteStream final : public IByteStream {
public:
    explicit CMemoryByteStream(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    Result read(void* buffer, std::uint32_t count, std::uint32_t* cbReceived) override;
    Result seek(std::int64_t offset, int origin, std::uint64_t* newPosition) override;

private:
    std::span<const std::uint8_t> bytes_;
    std::uint64_t pos_ = 0;
};

} // namespace _SOUND
