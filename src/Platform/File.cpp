#include "Platform/File.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace Platform {

namespace {

// The largest position a 32-bit result can report (all ones is kept for "invalid").
constexpr off_t kMaxPosition = 0xFFFFFFFE;

} // namespace

File File::openShared(const std::string& path, int extraFlags) {
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | extraFlags, 0666);
    } while (fd < 0 && errno == EINTR);
    return File(fd);
}

File File::openAlwaysShared(const std::string& path) {
    return openShared(path, O_CREAT);
}

File File::openExistingShared(const std::string& path) {
    File file = openShared(path, 0);
    // A directory opens for reading too, but is not a file to read.
    struct stat status {};
    if (file.isOpen() && (::fstat(file.fd_, &status) != 0 || S_ISDIR(status.st_mode))) {
        return File();
    }
    return file;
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

// Where a seek from `origin` counts from: the start, the current position or the end.
static std::int32_t seekBase(int fd, int origin, std::int64_t& base) {
    switch (origin) {
    case File::kBegin:
        base = 0;
        return kFileOk;
    case File::kCurrent:
        base = ::lseek(fd, 0, SEEK_CUR);
        return base < 0 ? fileResultFromError(errno) : kFileOk;
    case File::kEnd: {
        struct stat status {};
        if (::fstat(fd, &status) != 0) {
            return fileResultFromError(errno);
        }
        base = status.st_size;
        return kFileOk;
    }
    default:
        return fileResultFromError(EINVAL);
    }
}

std::int32_t File::seek(std::int32_t offset, int origin, std::uint32_t* newPosition) {
    std::int64_t base = 0;
    if (const std::int32_t result = seekBase(fd_, origin, base); result != kFileOk) {
        return result;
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

std::int32_t File::seek64(std::int64_t offset, int origin, std::uint64_t* newPosition) {
    std::int64_t base = 0;
    if (const std::int32_t result = seekBase(fd_, origin, base); result != kFileOk) {
        return result;
    }
    std::int64_t target = 0;
    if (__builtin_add_overflow(base, offset, &target) || target < 0) {
        return fileResultFromError(EINVAL);
    }
    if (::lseek(fd_, static_cast<off_t>(target), SEEK_SET) < 0) {
        return fileResultFromError(errno);
    }
    if (newPosition != nullptr) {
        *newPosition = static_cast<std::uint64_t>(target);
    }
    return kFileOk;
}

bool replaceFile(const std::string& path, std::string_view contents) {
    const std::string temporary = path + ".new";
    int fd = -1;
    do {
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return false;
    }
    bool ok = true;
    std::size_t written = 0;
    while (ok && written < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        if (n > 0) {
            written += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            ok = false;
        }
    }
    // The data must be on the disk before the rename makes it the only copy.
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
    }
    return ok;
}

} // namespace Platform
