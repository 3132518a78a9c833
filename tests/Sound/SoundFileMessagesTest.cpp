// What the game says about a sound file that it could not use must be what really happened.
#include <gtest/gtest.h>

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

// A sound that is there but cannot be opened is named with the system's reason, not counted as
// missing. (Running out of file descriptors goes the same way; a sanitized test cannot take
// them all, since the sanitizers themselves need some.)
TEST_F(SoundFileMessages, AFileThatCannotBeOpenedIsToldWithTheReasonNotAsMissing) {
    for (int id = 0; id < _SOUND::SOUND_COUNT; ++id) {
        write(_SOUND::CATALOGUE[id].path, wav::pcm(wav::Format{}, 100));
    }
    // A link that leads to itself, and a folder that is a file.
    const fs::path looped = dir_ / _SOUND::CATALOGUE[1].path;
    fs::remove(looped);
    fs::create_symlink(looped.filename(), looped);
    const fs::path swooshFolder = dir_ / fs::path(_SOUND::CATALOGUE[13].path).parent_path();
    fs::remove_all(swooshFolder);
    std::ofstream(swooshFolder) << "not a folder";

    ::testing::internal::CaptureStderr();
    { SoundManager manager(Platform::Audio::openManual(), dir_.string()); }
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("level 1.wav\" cannot be read: Too many levels of symbolic links"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("swoosh.wav\" cannot be read: Not a directory"), std::string::npos)
        << said;
    EXPECT_EQ(said.find("missing"), std::string::npos) << said;
}

} // namespace
