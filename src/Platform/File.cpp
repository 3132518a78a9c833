#include "Platform/File.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace Platform {

namespace {

// The largest position a 32-bit result can report (all ones is kept for "invalid").
constexpr off_t kMaxPosition = 0xFFFFFFFE;

} // namespace

File File::openAlwaysShared(const std::string& path) {
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    return File(fd);
}

File::File(File&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

File::~File() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

std::int32_t File::read(void* buffer, std::uint32_t count, std::uint32_t* received) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    std::uint32_t total = 0;
    std::int32_t result = kFileOk;
    // A read may deliver less than asked before the end; keep going until end or failure.
    while (total < count) {
        const ssize_t n = ::read(fd_, bytes + total, count - total);
        if (n > 0) {
            total += static_cast<std::uint32_t>(n);
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            result = fileResultFromError(errno);
            break;
        }
    }
    if (total == 0) {
        result = kFileEndOfFile;
    }
    if (received != nullptr) {
        *received = total;
    }
    return result;
}

std::int32_t File::seek(std::int32_t offset, int origin, std::uint32_t* newPosition) {
    off_t base = 0;
    switch (origin) {
    case kBegin:
        break;
    case kCurrent:
        base = ::lseek(fd_, 0, SEEK_CUR);
        if (base < 0) {
            return fileResultFromError(errno);
        }
        break;
    case kEnd: {
        struct stat status {};
        if (::fstat(fd_, &status) != 0) {
            return fileResultFromError(errno);
        }
        base = status.st_size;
        break;
    }
    default:
        return fileResultFromError(EINVAL);
    }
    // Checked before moving so that a failed seek leaves the position where it was.
    const off_t target = base + offset;
    if (target < 0 || target > kMaxPosition) {
        return fileResultFromError(EINVAL);
    }
    if (::lseek(fd_, target, SEEK_SET) < 0) {
        return fileResultFromError(errno);
    }
    if (newPosition != nullptr) {
        *newPosition = static_cast<std::uint32_t>(target);
    }
    return kFileOk;
}

} // namespace Platform
