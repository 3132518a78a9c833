// What the game says about a sound file that it could not use must be what really happened.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Platform/Audio.h"
#include "Sound/SoundCatalogue.h"
#include "Sound/SoundManager.h"
#include "WavFixture.h"

namespace {

namespace fs = std::filesystem;

class SoundFileMessages : public ::testing::Test {
protected:
    SoundFileMessages() {
        dir_ = fs::temp_directory_path() /
               ("skarnveil-sound-messages-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~SoundFileMessages() override { fs::remove_all(dir_); }

    fs::path write(const std::string& name, const wav::Bytes& bytes) {
        const fs::path path = dir_ / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    fs::path dir_;
};

TEST_F(SoundFileMessages, AnEmptyDataChunkPlaysNothingAndSaysSo) {
    const wav::Format format{};
    const fs::path path =
        write("empty.wav", wav::riff({{"fmt ", wav::fmtData(format)}, {"data", {}}}));
    SoundManager manager(Platform::Audio::openManual(), dir_.string());
    ::testing::internal::CaptureStderr();
    const SoundEntry entry = manager.loadSound(path.string(), 0);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("empty.wav\": the data chunk is empty: the sound plays nothing"),
              std::string::npos)
        << said;
}

// The catalogue loaded in a child whose file descriptors are all taken: every sound is named
// with the system's reason, and none is called missing.
TEST_F(SoundFileMessages, RunningOutOfFileDescriptorsIsToldAsSuchNotAsMissingFiles) {
    for (int id = 0; id < _SOUND::SOUND_COUNT; ++id) {
        write(_SOUND::CATALOGUE[id].path, wav::pcm(wav::Format{}, 100));
    }
    const fs::path err = dir_ / "stderr.txt";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, 2);
        // Every descriptor up to the limit taken, so no file can be opened.
        rlimit limit{};
        ::getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = 64;
        ::setrlimit(RLIMIT_NOFILE, &limit);
        while (::dup(2) >= 0) {
        }
        { SoundManager manager(Platform::Audio::openManual(), dir_.string()); }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    std::ifstream in(err);
    const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(said.find("Sound FX/Level/Music/level 1.wav\" cannot be read: Too many open files"),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("missing"), std::string::npos) << said;
}

} // namespace
