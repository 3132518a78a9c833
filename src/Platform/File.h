#pragma once

#include <cstdint>
#include <string>

namespace Platform {

// Result codes of file operations: 0 is success, negative is failure.
inline constexpr std::int32_t kFileOk = 0;
// A read that delivered no byte, whatever the reason.
inline constexpr std::int32_t kFileEndOfFile = static_cast<std::int32_t>(0x80070026u);

// A failed operation's system error number (errno) as a result code.
constexpr std::int32_t fileResultFromError(int error) {
    return error > 0 ? static_cast<std::int32_t>(0x80070000u |
                                                 (static_cast<std::uint32_t>(error) & 0xFFFFu))
                     : error;
}

// A file opened for reading, closed on destruction.
class File {
public:
    enum Origin { kBegin = 0, kCurrent = 1, kEnd = 2 };

    // Opens an existing file for reading, or creates it empty when it is missing; others may
    // read it at the same time. isOpen() tells whether that worked (a missing folder, a
    // directory or no permission fail).
    static File openAlwaysShared(const std::string& path);

    File() = default;
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File();

    bool isOpen() const { return fd_ >= 0; }

    // Reads up to count bytes at the current position and advances by what was read, which
    // goes to *received when given. kFileOk, also for fewer bytes than asked; a system failure
    // as fileResultFromError(errno); but kFileEndOfFile whenever no byte was read (count 0
    // included).
    std::int32_t read(void* buffer, std::uint32_t count, std::uint32_t* received);

    // Moves to offset from the start, the current position or the end (origin 0, 1, 2); the
    // new absolute position goes to *newPosition when given. A target before the start or past
    // what 32 bits can hold, or another origin, fails with fileResultFromError(EINVAL) and
    // leaves the position as it was. Seeking past the end is allowed.
    std::int32_t seek(std::int32_t offset, int origin, std::uint32_t* newPosition);

private:
    explicit File(int fd) : fd_(fd) {}

    int fd_ = -1;
};

} // namespace Platform
