#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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
    // Opens an existing file for reading, shared with other readers; a missing file is not
    // created (isOpen() is then false).
    static File openExistingShared(const std::string& path);
    // Both open only regular files and never wait: a FIFO, a device or a directory in place of
    // the file is refused at once (kNotRegularFile) instead of blocking the game for ever.

    // Why the open failed: the system's error number, or kNotRegularFile; 0 when open.
    int openError() const { return error_; }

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
    // The same with 64-bit offsets and positions, for readers that add 32-bit unsigned sizes:
    // any target from 0 up to the largest signed 64-bit position is allowed.
    std::int32_t seek64(std::int64_t offset, int origin, std::uint64_t* newPosition);

private:
    static File openShared(const std::string& path, int extraFlags);
    explicit File(int fd, int error = 0) : fd_(fd), error_(error) {}

    int fd_ = -1;
    int error_ = 0;
};

// openError() of a file that exists but is a FIFO, a device, a socket or a directory.
inline constexpr int kNotRegularFile = -1;

// A failed open's reason in words: the system's text ("Permission denied", "Too many open
// files") or "not a regular file".
std::string openErrorText(int error);

// Reads a whole regular file into out, without blocking on special files. 0 on success, else
// an openErrorText() reason: the system's error, kNotRegularFile, or EFBIG for a file larger
// than maxBytes (nothing is read then).
int readWholeFile(const std::string& path, std::size_t maxBytes, std::string& out);

// Replaces the file at path by contents, or creates it: the new text is written beside it (path +
// ".new"), flushed to the disk and renamed over the old file only once complete, so a failed or
// interrupted write leaves the old file as it was. False when the file could not be replaced,
// with the reason in *problem when given.
//
// The ".new" file is created afresh and never opened through a link planted in its place (one
// left by a killed save is removed first). A path that is a symbolic link stays one: the file it
// leads to is the one replaced (a link that leads nowhere is not followed: that fails). The new
// file keeps the old one's permissions; a file nobody may write (read-only), or one that is not a
// regular file, is left alone and not replaced. The folder is flushed after the rename, so the new
// name survives a crash. A write over the process's file-size limit fails instead of ending the
// process.
bool replaceFile(const std::string& path, std::string_view contents,
                 std::string* problem = nullptr);

// Whether replaceFile could replace path as it stands (links, kind of file, permissions); false
// with the reason in *problem when given.
bool canReplaceFile(const std::string& path, std::string* problem = nullptr);

// Whether path itself is a symbolic link (whatever it leads to).
bool isSymbolicLink(const std::string& path);

// Makes `aside` a second name of the file that path leads to, or a copy of it when the folder
// cannot hold a second name; never replaces an existing `aside` (EEXIST then). 0 on success,
// else the system's error number.
int keepFileAside(const std::string& path, const std::string& aside);

} // namespace Platform
