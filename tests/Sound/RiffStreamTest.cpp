/*
 * Checks the chunk reader on RIFF files built in memory, and the file-backed byte stream on real
 * temporary files. CRiffStream works over an IByteStream: its constructor examines the RIFF header
 * and keeps the result, findChunk searches the current chunk's children and steps into the match,
 * and ascend steps back out, so depth rises and falls with those calls. Reads and seeks then count
 * from the start of the current chunk's data. Several tests check that a failure leaves depth and
 * position as they were.
 */
#include "Sound/RiffStream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "Platform/File.h"
#include "Sound/FileByteStream.h"
#include "Sound/MemoryByteStream.h"
#include "WavFixture.h"

namespace _SOUND {
namespace {

using wav::Bytes;

const Bytes kFmt16 = wav::fmtData({});

// A stream that fails every read or seek once told to, to show what a failing source leaves.
class FailingStream final : public IByteStream {
public:
    // The wrapped stream is held by reference and must outlive this one.
    explicit FailingStream(IByteStream& inner) : inner_(inner) {}
    Result read(void* b, std::uint32_t n, std::uint32_t* got) override {
        if (failReads) {
            if (got != nullptr) {
                *got = 0;
            }
            // The tests expect this very code from CRiffStream, so a source's failure has to be
            // handed on unchanged.
            return static_cast<Result>(0x80070005u);
        }
        return inner_.read(b, n, got);
    }
    Result seek(std::int64_t o, int origin, std::uint64_t* at) override {
        return failSeeks ? static_cast<Result>(0x80070005u) : inner_.seek(o, origin, at);
    }
    // Both switches start off, so that a chain can be built and moved through this stream first
    // and the failure begin at a chosen moment.
    bool failReads = false;
    bool failSeeks = false;

private:
    IByteStream& inner_;
};

TEST(RiffStreamTest, EmptyFileFailsAtTheFirstSearch) {
    CMemoryByteStream source({});
    CRiffStream riff(source);
    EXPECT_EQ(riff.constructionResult(), RESULT_END_OF_FILE);
    EXPECT_EQ(riff.findChunk(FOURCC_FMT), RESULT_END_OF_FILE);
    EXPECT_EQ(riff.depth(), 0u);
}

TEST(RiffStreamTest, NotRiffIsNoticedAtConstruction) {
    // Apart from the X the header is well formed: size 4 covers WAVE. The wrong id alone must
    // cause the refusal.
    const Bytes bytes = {'R', 'I', 'F', 'X', 4, 0, 0, 0, 'W', 'A', 'V', 'E'};
    CMemoryByteStream source(bytes);
    CRiffStream riff(source);
    EXPECT_EQ(riff.constructionResult(), RESULT_NOT_RIFF);
    EXPECT_TRUE(failed(riff.findChunk(FOURCC_FMT)));
    EXPECT_EQ(riff.depth(), 0u);
}

TEST(RiffStreamTest, ShortFormatChunkReadWithEighteenGivesSixteen) {
    const Bytes bytes = wav::riff({{"fmt ", kFmt16}, {"data", {1, 2, 3, 4}}});
    CMemoryByteStream source(bytes);
    CRiffStream riff(source);
    ASSERT_EQ(riff.constructionResult(), RESULT_OK);
    // The RIFF id, its size and the WAVE form type take 4 bytes each, so the first child starts at
    // 12.
    EXPECT_EQ(riff.current().dataStart, 12u);
    ASSERT_EQ(riff.findChunk(FOURCC_FMT), RESULT_OK);
    std::uint8_t record[18] = {};
    std::uint32_t got = 0;
    EXPECT_EQ(riff.read(record, 18, &got), RESULT_SHORT);
    EXPECT_EQ(got, 16u);
    EXPECT_TRUE(std::equal(kFmt16.begin(), kFmt16.end(), record));
    // At the chunk's end nothing more comes, and the position stays.
    EXPECT_EQ(riff.read(record, 1, &got), RESULT_END_OF_FILE);
    EXPECT_EQ(riff.current().pos, 16u);
}

// Each search starts at the first child of the RIFF chunk, whatever the order and whatever
// other chunks stand between; odd-sized chunks are skipped with their pad byte.
TEST(RiffStreamTest, FindsDataAfterFormatInAnyLayout) {
    const Bytes samples = {9, 8, 7, 6};
    const struct {
        const char* name;
        std::vector<wav::Chunk> chunks;
    } layouts[] = {
        {"data first", {{"data", samples}, {"fmt ", kFmt16}}},
        {"LIST between", {{"fmt ", kFmt16}, {"LIST", Bytes(10, 'x')}, {"data", samples}}},
        {"odd LIST between", {{"fmt ", kFmt16}, {"LIST", Bytes(7, 'x')}, {"data", samples}}},
        {"odd chunk before fmt", {{"junk", Bytes(3, 'j')}, {"fmt ", kFmt16}, {"data", samples}}},
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.name);
        const Bytes bytes = wav::riff(layout.chunks);
        CMemoryByteStream source(bytes);
        CRiffStream riff(source);
        ASSERT_EQ(riff.findChunk(FOURCC_FMT), RESULT_OK);
        EXPECT_EQ(riff.current().size, 16u);
        // findChunk has stepped into the format chunk. Without this ascend the next search would
        // look for data among that chunk's own bytes.
        ASSERT_EQ(riff.ascend(), RESULT_OK);
        // With the 7-byte LIST, the header sought lies at 12 + 24 + 8 + 7 = 51 plus one pad byte,
        // 52; without the pad the search would read a header one byte off.
        ASSERT_EQ(riff.findChunk(FOURCC_DATA), RESULT_OK);
        EXPECT_EQ(riff.depth(), 1u);
        std::uint8_t got[4] = {};
        EXPECT_EQ(riff.read(got, 4, nullptr), RESULT_OK);
        EXPECT_TRUE(std::equal(samples.begin(), samples.end(), got));
    }
}

TEST(RiffStreamTest, SeeksOnlyInsideTheCurrentChunk) {
    const Bytes bytes = wav::riff({{"fmt ", kFmt16}, {"data", {1, 2, 3, 4, 5, 6}}});
    CMemoryByteStream source(bytes);
    CRiffStream riff(source);
    ASSERT_EQ(riff.findChunk(FOURCC_DATA), RESULT_OK);
    // The rows build on one another: a refused seek leaves the position for the next row. From 6,
    // two back is 4; then -7 from the end would be -1 and is refused, still at 4.
    const struct {
        std::int64_t offset;
        int origin;
        Result result;
        std::uint64_t pos; // afterwards
    } steps[] = {
        {0, IByteStream::END, RESULT_OK, 6},
        {1, IByteStream::END, RESULT_OUT_OF_RANGE, 6},
        {-2, IByteStream::CURRENT, RESULT_OK, 4},
        {-1, IByteStream::BEGIN, RESULT_OUT_OF_RANGE, 4},
        {-7, IByteStream::END, RESULT_OUT_OF_RANGE, 4},
        {0, 3, RESULT_BAD_ORIGIN, 4},
        {0, IByteStream::BEGIN, RESULT_OK, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.offset);
        std::uint64_t pos = 99;
        EXPECT_EQ(riff.seek(step.offset, step.origin, &pos), step.result);
        EXPECT_EQ(riff.current().pos, step.pos);
        if (!failed(step.result)) {
            EXPECT_EQ(pos, step.pos);
        }
    }
    std::uint8_t first = 0;
    // Reading the first byte shows that the source itself went back to the start, not just the
    // position the chain reports.
    EXPECT_EQ(riff.read(&first, 1, nullptr), RESULT_OK);
    EXPECT_EQ(first, 1);
}

// Sizes are unsigned 32-bit: a size of 2^31 or more skips forward, never backward, and a size
// that would wrap a 32-bit position round to the same header cannot make the search loop.
TEST(RiffStreamTest, HugeOrLyingSizesEndTheSearchAtTheEndOfFile) {
    // Adding the 8 header bytes to 0xFFFFFFF8 gives 2^32, which is 0 in 32 bits and would lead to
    // the same header again. As a signed number 0x80000000 would be a move backward.
    for (std::uint32_t size : {0x80000000u, 0xFFFFFFF8u, 0xFFFFFFFFu, 0xFFFFFFF0u}) {
        SCOPED_TRACE(size);
        const Bytes bytes =
            wav::riff({{"fmt ", kFmt16}, {"junk", Bytes(8, 0), size}, {"data", {1, 2}}});
        CMemoryByteStream source(bytes);
        CRiffStream riff(source);
        EXPECT_EQ(riff.findChunk(FOURCC_DATA), RESULT_END_OF_FILE);
        EXPECT_EQ(riff.depth(), 0u);
    }
}

TEST(RiffStreamTest, FileEndingBeforeTheChunkKeepsTheDepth) {
    Bytes bytes = wav::riff({{"fmt ", kFmt16}});
    bytes.insert(bytes.end(), {'d', 'a', 't'}); // a header cut short
    CMemoryByteStream source(bytes);
    CRiffStream riff(source);
    EXPECT_EQ(riff.findChunk(FOURCC_DATA), RESULT_END_OF_FILE);
    EXPECT_EQ(riff.depth(), 0u);
    // The chain still works afterwards.
    EXPECT_EQ(riff.findChunk(FOURCC_FMT), RESULT_OK);
    EXPECT_EQ(riff.depth(), 1u);
}

TEST(RiffStreamTest, ChainHoldsFourLevels) {
    // AAAA holds BBBB holds CCCC holds DDDD.
    Bytes d = {'D', 'D', 'D', 'D', 0, 0, 0, 0};
    // Built from the inside out: DDDD takes 8 bytes, so CCCC states 8 and takes 16, and BBBB
    // states 16 and takes 24.
    Bytes c = {'C', 'C', 'C', 'C', 8, 0, 0, 0};
    c.insert(c.end(), d.begin(), d.end());
    Bytes b = {'B', 'B', 'B', 'B', 16, 0, 0, 0};
    b.insert(b.end(), c.begin(), c.end());
    const Bytes bytes = wav::riff({{"AAAA", b}});
    CMemoryByteStream source(bytes);
    CRiffStream riff(source);
    for (const char* id : {"AAAA", "BBBB", "CCCC"}) {
        char name[5] = {id[0], id[1], id[2], id[3], 0};
        ASSERT_EQ(riff.findChunk(makeFourcc(name)), RESULT_OK) << id;
    }
    // With the RIFF level these make four, the most the chain holds, so DDDD is refused although
    // it is there.
    EXPECT_EQ(riff.depth(), 3u);
    EXPECT_EQ(riff.findChunk(makeFourcc("DDDD")), RESULT_OUT_OF_RANGE);
    EXPECT_EQ(riff.depth(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(riff.ascend(), RESULT_OK);
    }
    EXPECT_EQ(riff.ascend(), RESULT_OUT_OF_RANGE);
    EXPECT_EQ(riff.depth(), 0u);
}

TEST(RiffStreamTest, FailingSourceLeavesThePositionAlone) {
    const Bytes bytes = wav::riff({{"data", {1, 2, 3, 4}}});
    CMemoryByteStream memory(bytes);
    FailingStream source(memory);
    CRiffStream riff(source);
    ASSERT_EQ(riff.findChunk(FOURCC_DATA), RESULT_OK);
    // A position other than 0 is needed before the failures start, so that a wrong reset would
    // show.
    ASSERT_EQ(riff.seek(2, IByteStream::BEGIN, nullptr), RESULT_OK);
    source.failReads = true;
    std::uint8_t got[4];
    EXPECT_EQ(riff.read(got, 2, nullptr), static_cast<Result>(0x80070005u));
    EXPECT_EQ(riff.current().pos, 2u);
    source.failSeeks = true;
    EXPECT_EQ(riff.seek(0, IByteStream::BEGIN, nullptr), static_cast<Result>(0x80070005u));
    EXPECT_EQ(riff.current().pos, 2u);
    // A search whose first seek fails opens no level.
    EXPECT_EQ(riff.findChunk(FOURCC_FMT), static_cast<Result>(0x80070005u));
    EXPECT_EQ(riff.depth(), 1u);
}

// The file stream hands on the platform's codes and seeks with 64-bit positions, so that a
// skip by a 32-bit unsigned size past 2 GiB is a forward seek.
TEST(FileByteStreamTest, ResultCodesAndWidePositions) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("skarnveil_filestream_" + std::to_string(::getpid()));
    wav::write(path, {1, 2, 3});
    Platform::File file = Platform::File::openExistingShared(path.string());
    ASSERT_TRUE(file.isOpen());
    CFileByteStream stream(file);
    std::uint8_t got[4] = {};
    std::uint32_t n = 0;
    // Three of four bytes is RESULT_OK here, where the chunk reader answers RESULT_SHORT; the
    // count tells how much came.
    EXPECT_EQ(stream.read(got, 4, &n), RESULT_OK);
    EXPECT_EQ(n, 3u);
    EXPECT_EQ(stream.read(got, 4, &n), RESULT_END_OF_FILE);
    std::uint64_t at = 0;
    // Taken as a signed 32-bit number this offset would be -8 and fall before the start. From 3 it
    // goes to 4294967291, far past the end, which is allowed; the read there then finds nothing.
    EXPECT_EQ(stream.seek(0xFFFFFFF8ll, IByteStream::CURRENT, &at), RESULT_OK);
    EXPECT_EQ(at, 3u + 0xFFFFFFF8ull);
    EXPECT_EQ(stream.read(got, 4, &n), RESULT_END_OF_FILE);
    EXPECT_EQ(stream.seek(-1, IByteStream::BEGIN, &at), static_cast<Result>(0x80070016u));
    EXPECT_EQ(stream.seek(0, 7, &at), RESULT_BAD_ORIGIN);
    EXPECT_EQ(stream.seek(-1, IByteStream::END, &at), RESULT_OK);
    EXPECT_EQ(at, 2u);
    std::filesystem::remove(path);
}

// Small reads come from a read-ahead block; whatever mix of seeks and reads, the bytes are the
// file's.
TEST(FileByteStreamTest, ReadAheadDeliversTheFileAsItIs) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("skarnveil_readahead_" + std::to_string(::getpid()));
    Bytes bytes(2000);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The pattern repeats after 251 bytes, which does not divide a power-of-two block, so
        // bytes from a wrong block show: byte 512 holds 10, not 0.
        bytes[i] = static_cast<std::uint8_t>(i % 251);
    }
    wav::write(path, bytes);
    Platform::File file = Platform::File::openExistingShared(path.string());
    CFileByteStream stream(file);
    // Rows without a seek go on where the last one stopped: 12, 8 and 600 bytes lead to 620. After
    // 4 bytes at 1990, a request for 100 gets the 6 that are left and the next one nothing.
    const struct {
        std::int64_t seekTo; // -1: no seek
        std::uint32_t count;
        std::uint32_t expected;
    } steps[] = {
        {-1, 12, 12},    {-1, 8, 8},        {-1, 600, 600}, {4, 16, 16},    {500, 20, 20},
        {-1, 1, 1},      {100, 1500, 1500}, {1990, 4, 4},   {-1, 100, 6},   {-1, 5, 0},
        {0, 2000, 2000}, {1999, 1, 1},      {2500, 1, 0},   {10, 511, 511}, {10, 512, 512},
    };
    std::uint64_t expectedPos = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << step.seekTo << " " << step.count);
        if (step.seekTo >= 0) {
            std::uint64_t at = 0;
            ASSERT_EQ(stream.seek(step.seekTo, IByteStream::BEGIN, &at), RESULT_OK);
            expectedPos = static_cast<std::uint64_t>(step.seekTo);
        }
        Bytes got(step.count);
        std::uint32_t n = 99;
        const Result r = stream.read(got.data(), step.count, &n);
        EXPECT_EQ(r, step.expected == 0 ? RESULT_END_OF_FILE : RESULT_OK);
        ASSERT_EQ(n, step.expected);
        EXPECT_TRUE(std::equal(got.begin(), got.begin() + n,
                               bytes.begin() + static_cast<std::ptrdiff_t>(expectedPos)));
        expectedPos += n;
        std::uint64_t at = 0;
        // A zero seek from CURRENT reports the position. It must count the bytes handed out, not
        // how far the stream has read ahead.
        ASSERT_EQ(stream.seek(0, IByteStream::CURRENT, &at), RESULT_OK);
        EXPECT_EQ(at, expectedPos);
    }
    std::filesystem::remove(path);
}

} // namespace
} // namespace _SOUND
