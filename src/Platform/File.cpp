#include "Platform/File.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace Platform {

namespace {

// The largest position a 32-bit result can report (all ones is kept for "invalid").
constexpr off_t kMaxPosition = 0xFFFFFFFE;

} // namespace

File File::openShared(const std::string& path, int extraFlags) {
    int fd = -1;
    // Non-blocking, so that opening a FIFO returns at once; only regular files are kept.
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | extraFlags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return File(-1, errno);
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        const int error = errno;
        ::close(fd);
        return File(-1, error);
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        return File(-1, kNotRegularFile);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return File(fd);
}

File File::openAlwaysShared(const std::string& path) {
    return openShared(path, O_CREAT);
}

File File::openExistingShared(const std::string& path) {
    return openShared(path, 0);
}

File::File(File&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), error_(std::exchange(other.error_, 0)) {}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
        error_ = std::exchange(other.error_, 0);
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

std::string openErrorText(int error) {
    if (error == kNotRegularFile) {
        return "not a regular file";
    }
    if (error == EFBIG) {
        return "too large";
    }
    return std::strerror(error);
}

int readWholeFile(const std::string& path, std::size_t maxBytes, std::string& out) {
    out.clear();
    File file = File::openExistingShared(path);
    if (!file.isOpen()) {
        return file.openError();
    }
    std::uint64_t size = 0;
    if (file.seek64(0, File::kEnd, &size) != kFileOk ||
        file.seek64(0, File::kBegin, nullptr) != kFileOk) {
        return EIO;
    }
    if (size > maxBytes) {
        return EFBIG;
    }
    try {
        out.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        return ENOMEM;
    }
    std::size_t got = 0;
    while (got < out.size()) {
        std::uint32_t received = 0;
        const std::int32_t result =
            file.read(out.data() + got, static_cast<std::uint32_t>(out.size() - got), &received);
        if (result == kFileEndOfFile) {
            break; // the file shrank meanwhile
        }
        if (result != kFileOk) {
            out.clear();
            return static_cast<int>(static_cast<std::uint32_t>(result) & 0xFFFFu);
        }
        got += received;
    }
    out.resize(got);
    return 0;
}

namespace {

int retryOpen(const char* path, int flags, mode_t mode) {
    int fd = -1;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The path a chain of symbolic links leads to (the path itself when it is none); the last one
// may name a file that does not exist yet.
int followLinks(const std::string& path, std::string& target) {
    target = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat status {};
        if (::lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return 0;
        }
        std::vector<char> buffer(
            static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 255) + 1);
        const ssize_t n = ::readlink(target.c_str(), buffer.data(), buffer.size());
        if (n < 0) {
            return errno;
        }
        const std::string link(buffer.data(), static_cast<std::size_t>(n));
        target = !link.empty() && link.front() == '/' ? link : folderOf(target) + "/" + link;
    }
    return ELOOP;
}

// The folder's own entry is flushed too, so the renamed name survives a crash.
bool syncFolder(const std::string& folder) {
    const int fd = retryOpen(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL; // some file systems cannot sync folders
    ::close(fd);
    return ok;
}

// A write past the file-size limit raises SIGXFSZ, which ends the process unless ignored: the
// save must fail with EFBIG instead.
class IgnoreFileSizeSignal {
public:
    IgnoreFileSizeSignal() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGXFSZ, &ignore, &saved_);
    }
    ~IgnoreFileSizeSignal() { ::sigaction(SIGXFSZ, &saved_, nullptr); }
    IgnoreFileSizeSignal(const IgnoreFileSizeSignal&) = delete;
    IgnoreFileSizeSignal& operator=(const IgnoreFileSizeSignal&) = delete;

private:
    struct sigaction saved_ {};
};

bool writeAll(int fd, std::string_view contents, int& error) {
    std::size_t written = 0;
    while (written < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        if (n > 0) {
            written += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            error = n < 0 ? errno : EIO;
            return false;
        }
    }
    return true;
}

bool fail(std::string* problem, const std::string& text) {
    if (problem != nullptr) {
        *problem = text;
    }
    return false;
}

} // namespace

namespace {

// Where a replacement of path goes (through its links) and what is there now; false with the
// reason when it may not be replaced.
bool replaceable(const std::string& path, std::string& target, struct stat& old, bool& exists,
                 std::string* problem) {
    if (const int error = followLinks(path, target); error != 0) {
        return fail(problem, std::string("the link cannot be followed: ") + std::strerror(error));
    }
    exists = ::lstat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) {
        return fail(problem, std::strerror(errno));
    }
    if (!exists && target != path) {
        return fail(problem, "it is a link to a file that does not exist");
    }
    if (exists && !S_ISREG(old.st_mode)) {
        return fail(problem, "it is not a regular file and is left as it is");
    }
    // Read-only means kept as it is, also for a user (root) whom the system would let write.
    if (exists && ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
                   ::access(target.c_str(), W_OK) != 0)) {
        return fail(problem, "it is read-only and is left as it is");
    }
    return true;
}

} // namespace

bool canReplaceFile(const std::string& path, std::string* problem) {
    std::string target;
    struct stat old {};
    bool exists = false;
    return replaceable(path, target, old, exists, problem);
}

bool replaceFile(const std::string& path, std::string_view contents, std::string* problem) {
    std::string target;
    struct stat old {};
    bool exists = false;
    if (!replaceable(path, target, old, exists, problem)) {
        return false;
    }

    const std::string temporary = target + ".new";
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = retryOpen(temporary.c_str(), flags, 0644);
    if (fd < 0 && errno == EEXIST) {
        // Left by a save that was killed, or planted: the name is removed, never written
        // through (unlink removes a link itself, not what it leads to).
        struct stat stale {};
        if (::lstat(temporary.c_str(), &stale) == 0 && !S_ISDIR(stale.st_mode) &&
            ::unlink(temporary.c_str()) == 0) {
            fd = retryOpen(temporary.c_str(), flags, 0644);
        } else {
            errno = EEXIST;
        }
    }
    if (fd < 0) {
        return fail(problem, "\"" + temporary + "\" cannot be created: " + std::strerror(errno));
    }
    int error = 0;
    bool ok = true;
    {
        IgnoreFileSizeSignal ignoreSignal;
        ok = writeAll(fd, contents, error);
    }
    if (ok && exists) {
        // The new file keeps the old one's permissions (and group, where we may).
        if (::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
            // not a member of that group: the file keeps ours
        }
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;
        error = ok ? 0 : errno;
    }
    // The data must be on the disk before the rename makes it the only copy.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && std::rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return fail(problem, error == EFBIG ? std::string("the file-size limit was reached")
                                            : std::string(std::strerror(error)));
    }
    if (!syncFolder(folderOf(target))) {
        return fail(problem, std::string("the folder cannot be flushed: ") + std::strerror(errno));
    }
    return true;
}

bool isSymbolicLink(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

int keepFileAside(const std::string& path, const std::string& aside) {
    if (::linkat(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        return syncFolder(folderOf(aside)) ? 0 : errno;
    }
    if (errno != EXDEV && errno != EPERM && errno != EMLINK && errno != EOPNOTSUPP) {
        return errno;
    }
    // No second name to be had here (another file system, or none of hard links): a copy.
    std::string bytes;
    if (const int error = readWholeFile(path, static_cast<std::size_t>(64) << 20, bytes);
        error != 0) {
        return error == kNotRegularFile ? EINVAL : error;
    }
    const int fd =
        retryOpen(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        return errno;
    }
    int error = 0;
    bool ok = false;
    {
        IgnoreFileSizeSignal ignoreSignal;
        ok = writeAll(fd, bytes, error);
    }
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = errno;
    }
    ::close(fd);
    if (!ok) {
        ::unlink(aside.c_str());
        return error;
    }
    return syncFolder(folderOf(aside)) ? 0 : errno;
}

} // namespace Platform
