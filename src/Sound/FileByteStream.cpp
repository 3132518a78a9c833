#include "Sound/FileByteStream.h"

#include "Platform/File.h"

namespace _SOUND {

Result CFileByteStream::read(void* buffer, std::uint32_t count, std::uint32_t* cbReceived) {
    return file_.read(buffer, count, cbReceived);
}

Result CFileByteStream::seek(std::int64_t offset, int origin, std::uint64_t* newPosition) {
    if (origin < BEGIN || origin > END) {
        return RESULT_BAD_ORIGIN;
    }
    return file_.seek64(offset, origin, newPosition);
}

} // namespace _SOUND
