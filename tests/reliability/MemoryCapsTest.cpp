// What a file may make the game allocate is capped before it is decoded: pictures by their
// declared size, sounds by their length and all sounds together. And with little memory the
// game ends with a message, never an abort.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "Platform/Audio.h"
#include "Platform/PngFile.h"
#include "Platform/ProcessMemory.h"
#include "Sound/MemoryByteStream.h"
#include "Sound/SoundManager.h"
#include "Sound/WavFixture.h"
#include "Sound/WaveLoader.h"
#include "support/ScriptedRun.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// ---- PNG files made byte by byte: IHDR, one IDAT of stored (uncompressed) deflate, IEND ----

std::uint32_t crc32(const Bytes& bytes, std::size_t from) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < bytes.size(); ++i) {
        crc ^= bytes[i];
        for (int k = 0; k < 8; ++k) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

void putBig32(Bytes& b, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        b.push_back(static_cast<std::uint8_t>(v >> shift));
    }
}

void chunk(Bytes& png, const char* type, const Bytes& data) {
    putBig32(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    putBig32(png, crc32(png, start));
}

// An 8-bit grey picture declaring width x height; its image data holds `rows` rows of zeros (all
// of them for a real picture, one for a bomb whose decoder would allocate first).
Bytes png(std::uint32_t width, std::uint32_t height, std::uint32_t rows) {
    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    putBig32(header, width);
    putBig32(header, height);
    header.insert(header.end(), {8, 0, 0, 0, 0}); // depth 8, grey, deflate, filter 0, no interlace
    chunk(out, "IHDR", header);
    const Bytes raw(static_cast<std::size_t>(rows) * (width + 1), 0);
    Bytes zlib{0x78, 0x01};
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    std::size_t at = 0;
    do {
        const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
        zlib.push_back(at + n == raw.size() ? 1 : 0);
        zlib.push_back(static_cast<std::uint8_t>(n));
        zlib.push_back(static_cast<std::uint8_t>(n >> 8));
        zlib.push_back(static_cast<std::uint8_t>(~n));
        zlib.push_back(static_cast<std::uint8_t>(~n >> 8));
        zlib.insert(zlib.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                    raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < raw.size());
    putBig32(zlib, b << 16 | a);
    chunk(out, "IDAT", zlib);
    chunk(out, "IEND", {});
    return out;
}

class MemoryCaps : public ::testing::Test {
protected:
    MemoryCaps() {
        dir_ = fs::temp_directory_path() /
               ("skarnveil-caps-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~MemoryCaps() override { fs::remove_all(dir_); }

    fs::path write(const std::string& name, const Bytes& bytes) {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    fs::path dir_;
};

TEST_F(MemoryCaps, PicturesDeclaringHugeSizesAreRefusedBeforeDecoding) {
    const struct {
        const char* name;
        Bytes file;
        bool loads;
        const char* said;
    } cases[] = {
        {"small.png", png(3, 2, 2), true, ""},
        {"side at the limit.png", png(4096, 1, 1), true, ""},
        {"30000 squared.png", png(30000, 30000, 1), false, "declares 30000 x 30000 pixels"},
        {"16384 squared.png", png(16384, 16384, 1), false, "declares 16384 x 16384 pixels"},
        {"one side too long.png", png(4097, 1, 1), false, "declares 4097 x 1 pixels"},
        {"not a picture.png", Bytes{'G', 'I', 'F', '8', '9', 'a'}, false, "not a PNG picture"},
    };
    const std::int64_t rssBefore = Platform::residentMemoryKb();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = write(c.name, c.file);
        Platform::PngPixels pixels;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(Platform::loadPng(path.string(), pixels), c.loads);
        const std::string said = ::testing::internal::GetCapturedStderr();
        if (c.loads) {
            EXPECT_EQ(said, "");
        } else {
            EXPECT_NE(said.find("picture \"" + path.string() + "\": " + c.said), std::string::npos)
                << said;
            EXPECT_TRUE(pixels.argb.empty());
        }
    }
    // The bombs declare gigabytes; refused from their header, they take next to nothing.
    EXPECT_LT(Platform::residentMemoryKb() - rssBefore, 64 * 1024);
}

TEST_F(MemoryCaps, AVeryLongSoundIsRefusedFromItsHeader) {
    // 11 MB of 8-bit samples at 1000 Hz: three hours, 2 GB once converted to the device rate.
    const wav::Format format{.tag = 1, .channels = 1, .rate = 1000, .bits = 8};
    const std::uint32_t bytes = 11'000'000;
    const wav::Bytes header = wav::riff({{"fmt ", wav::fmtData(format)}, {"data", {}, bytes}});
    const fs::path path = write("long.wav", Bytes(header.begin(), header.end()));
    fs::resize_file(path, header.size() + bytes); // the samples are really there (zeros)

    SoundManager manager(Platform::Audio::openManual(), dir_.string());
    const std::int64_t rssBefore = Platform::residentMemoryKb();
    ::testing::internal::CaptureStderr();
    const SoundEntry entry = manager.loadSound(path.string(), 0);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(entry.buffer, nullptr);
    EXPECT_NE(said.find("too long: 11000 s of sound, at most 600 s"), std::string::npos) << said;
    EXPECT_LT(Platform::residentMemoryKb() - rssBefore, 32 * 1024);
}

TEST_F(MemoryCaps, SoundsTogetherStayWithinTheirBudget) {
    const auto audio = Platform::Audio::openManual();
    // One second of 16-bit stereo at the device rate: 176,400 bytes of its own and as many
    // converted.
    const wav::Format format{.tag = 1, .channels = 2, .rate = 44100, .bits = 16};
    const wav::Bytes file = wav::pcm(format, 44100);
    _SOUND::SoundBudget budget(3 * 2 * 176'400);
    int loaded = 0;
    std::string refused;
    for (int i = 0; i < 5; ++i) {
        _SOUND::CMemoryByteStream stream{std::span<const std::uint8_t>(file)};
        const _SOUND::WaveLoad load = _SOUND::loadWave(stream, *audio, &budget);
        loaded += load.buffer != nullptr;
        if (!load.buffer) {
            refused = load.problem;
        }
    }
    EXPECT_EQ(loaded, 3);
    EXPECT_NE(refused.find("left of the 256 MB all sounds may take; not loaded"), std::string::npos)
        << refused;
    EXPECT_EQ(budget.left(), 0u);
    // A refused sound gives nothing back it did not take; the cap of one sound is its length.
    EXPECT_EQ(_SOUND::SoundBudget::kMaxSeconds, 600u);
    EXPECT_EQ(_SOUND::SoundBudget::kMaxTotalBytes, 256ull << 20);
}

// Each start under a smaller address-space limit (`ulimit -v`, in a child shell) either plays
// or ends with status 1 and a message; never an abort or another signal.
TEST_F(MemoryCaps, WithLittleMemoryTheGameSaysSoAndNeverAborts) {
    fs::copy(SKARNVEIL_GAME_FOLDER, dir_ / "game", fs::copy_options::recursive);
    std::ofstream(dir_ / "run.txt") << "pass 2 mouse -220 20\npass 3 button down 0\n"
                                       "pass 4 button up 0\nstep 41 key down D\npass 200 quit\n";
    int endedForLackOfMemory = 0;
    for (int megabytes : {40, 50, 60, 70, 80, 100, 150, 300}) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            SCOPED_TRACE(std::to_string(megabytes) + " MB");
            const fs::path err = dir_ / "stderr.txt";
            const std::string command =
                "ulimit -v " + std::to_string(megabytes * 1024) + " && exec " +
                scripted_run::Driver{.game = dir_ / "game",
                                     .script = dir_ / "run.txt",
                                     .errors = err,
                                     .program = SKARNVEIL_PLAIN_HEADLESS_EXE}
                    .command();
            const int status = std::system(("bash -c \"" + command + "\"").c_str());
            std::ifstream in(err);
            const std::string said((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
            ASSERT_TRUE(WIFEXITED(status)) << "status " << status << "\n" << said;
            const int code = WEXITSTATUS(status);
            EXPECT_TRUE(code == 0 || code == 1) << code << "\n" << said;
            EXPECT_EQ(said.find("terminate"), std::string::npos) << said;
            if (code == 1) {
                EXPECT_NE(said.find("not enough memory"), std::string::npos) << said;
                ++endedForLackOfMemory;
            }
        }
    }
    // The smallest limits really were too small to play: the message was seen.
    EXPECT_GT(endedForLackOfMemory, 0);
}

} // namespace
