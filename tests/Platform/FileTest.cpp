/*
 * Tests the file wrapper against real files in a temporary folder that each test gets for itself
 * and deletes afterwards. SetUp writes ten digits, so a byte read back also tells its offset. The
 * tests follow result codes, byte counts and positions through reads, seeks, moves and failed
 * opens, mostly as sequences in which a step starts where the last one left the file.
 */
#include "Platform/File.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace Platform {
namespace {

namespace fs = std::filesystem;

class FileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep tests running at the same time out of each other's
        // folders. A folder left by an earlier run is removed first.
        dir = fs::temp_directory_path() /
              ("skarnveil_file_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The temporary stream closes at the end of this statement, so the digits are written
        // before a test opens the file.
        std::ofstream(dir / "digits", std::ios::binary) << "0123456789";
    }
    void TearDown() override { fs::remove_all(dir); }

    File digits() { return File::openAlwaysShared((dir / "digits").string()); }

    fs::path dir;
};

TEST_F(FileTest, ResultCodes) {
    EXPECT_EQ(kFileOk, 0);
    EXPECT_EQ(static_cast<std::uint32_t>(kFileEndOfFile), 0x80070026u);
    // The low 16 bits of the error go under 0x80070000: EINVAL is 22, or 0x16, and 0x12345 loses
    // its top digit.
    EXPECT_EQ(static_cast<std::uint32_t>(fileResultFromError(EINVAL)), 0x80070016u);
    EXPECT_EQ(static_cast<std::uint32_t>(fileResultFromError(0x12345)), 0x80072345u);
}

TEST_F(FileTest, ReadsInPiecesUntilTheEnd) {
    File file = digits();
    ASSERT_TRUE(file.isOpen());
    const struct {
        std::uint32_t count;
        std::int32_t result;
        std::string bytes;
    } steps[] = {
        // Nothing read is the end of file, even when nothing was asked; fewer bytes than asked
        // is still a success.
        {0, kFileEndOfFile, ""}, {4, kFileOk, "0123"},    {10, kFileOk, "456789"},
        {1, kFileEndOfFile, ""}, {8, kFileEndOfFile, ""},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.count);
        char buffer[16] = {};
        // A value no step expects, so a read that fails to store its count is noticed.
        std::uint32_t received = 99;
        EXPECT_EQ(file.read(buffer, step.count, &received), step.result);
        EXPECT_EQ(std::string(buffer, received), step.bytes);
    }
    // At the end no byte is stored, and the count pointer may be null.
    EXPECT_EQ(file.read(nullptr, 4, nullptr), kFileEndOfFile);
}

TEST_F(FileTest, SeekFromEachOrigin) {
    File file = digits();
    // Each row starts at the position the row before left. From 15, going back 16 would land at
    // -1, so it is refused and the file stays at 15; -11 from the end of 10 bytes fails the same
    // way.
    const struct {
        std::int32_t offset;
        int origin;
        std::int32_t result;
        std::uint32_t position; // where the file stands afterwards
    } steps[] = {
        {3, File::kBegin, kFileOk, 3},
        {2, File::kCurrent, kFileOk, 5},
        {-1, File::kEnd, kFileOk, 9},
        {0, File::kEnd, kFileOk, 10},
        {5, File::kEnd, kFileOk, 15}, // past the end is allowed
        {-16, File::kCurrent, fileResultFromError(EINVAL), 15},
        {-1, File::kBegin, fileResultFromError(EINVAL), 15},
        {0, 3, fileResultFromError(EINVAL), 15},
        {-11, File::kEnd, fileResultFromError(EINVAL), 15},
        {0, File::kBegin, kFileOk, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << step.offset << " from " << step.origin);
        std::uint32_t newPosition = 1234;
        EXPECT_EQ(file.seek(step.offset, step.origin, &newPosition), step.result);
        if (step.result == kFileOk) {
            EXPECT_EQ(newPosition, step.position);
        } else {
            // A failed seek must not touch the caller's variable.
            EXPECT_EQ(newPosition, 1234u);
        }
        std::uint32_t now = 0;
        // Moving by 0 from the current place reads the position without changing it.
        EXPECT_EQ(file.seek(0, File::kCurrent, &now), kFileOk);
        EXPECT_EQ(now, step.position);
    }
    EXPECT_EQ(file.seek(7, File::kBegin, nullptr), kFileOk);
    char c = 0;
    EXPECT_EQ(file.read(&c, 1, nullptr), kFileOk);
    EXPECT_EQ(c, '7');
}

TEST_F(FileTest, MissingFileIsCreatedEmpty) {
    const fs::path path = dir / "small explosion";
    File file = File::openAlwaysShared(path.string());
    ASSERT_TRUE(file.isOpen());
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(fs::file_size(path), 0u);
    char buffer[8];
    std::uint32_t received = 99;
    EXPECT_EQ(file.read(buffer, 8, &received), kFileEndOfFile);
    EXPECT_EQ(received, 0u);
    std::uint32_t size = 99;
    // Seeking to the end reports the file's size.
    EXPECT_EQ(file.seek(0, File::kEnd, &size), kFileOk);
    EXPECT_EQ(size, 0u);
}

TEST_F(FileTest, SharedReadersAndMoves) {
    // Two separate opens, so each has its own position and both read the first digit.
    File first = digits();
    File second = digits();
    char a = 0;
    char b = 0;
    EXPECT_EQ(first.read(&a, 1, nullptr), kFileOk);
    EXPECT_EQ(second.read(&b, 1, nullptr), kFileOk);
    EXPECT_EQ(a, '0');
    EXPECT_EQ(b, '0');

    File moved = std::move(first);
    EXPECT_FALSE(first.isOpen());
    EXPECT_EQ(moved.read(&a, 1, nullptr), kFileOk);
    EXPECT_EQ(a, '1'); // the position travels with the file
}

TEST_F(FileTest, FileInMissingFolderFailsToOpen) {
    // Opening creates a missing file but not a missing folder.
    File file = File::openAlwaysShared((dir / "no folder" / "x.wav").string());
    EXPECT_FALSE(file.isOpen());
    EXPECT_FALSE(fs::exists(dir / "no folder"));
    char buffer[4];
    std::uint32_t received = 99;
    // On a file that is not open, read reports the end of file with 0 bytes, while seek reports
    // the bad handle. A caller that only reads cannot tell this from an empty file.
    EXPECT_EQ(file.read(buffer, 4, &received), kFileEndOfFile);
    EXPECT_EQ(received, 0u);
    EXPECT_EQ(file.seek(0, File::kBegin, nullptr), fileResultFromError(EBADF));
}

} // namespace
} // namespace Platform
