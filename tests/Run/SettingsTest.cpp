/*
 * Puts a settings.txt into a temporary folder, written by hand or by saveSettings, and parses
 * command lines on top of it. Each parse yields the resulting CommandLine and the text that went
 * to standard error, and the tests compare both with what the file and the arguments should give
 * together. They cover files that are refused as a whole, a save followed by a reload, arguments
 * that override saved values, and command lines that leave the file alone.
 */
#include "Run/Settings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
protected:
    std::string path() const { return (folder_ / "settings.txt").string(); }
    void write(const std::string& text) const {
        std::ofstream(folder_ / "settings.txt", std::ios::binary) << text;
    }
    // The command line after the file, and what was said on standard error.
    CommandLine start(std::vector<const char*> args, std::string* said = nullptr) const {
        // Stands in for argv[0], so start({}) still passes an argc of 1 and the test's own options
        // begin at index 1.
        args.insert(args.begin(), "skarnveil");
        ::testing::internal::CaptureStderr();
        CommandLine line = parseWithSettings(static_cast<int>(args.size()), args.data(), path());
        // Fetching the text also ends the capture. This has to happen even when said is null,
        // because GoogleTest allows only one stderr capture at a time and the next start() opens
        // another.
        const std::string err = ::testing::internal::GetCapturedStderr();
        if (said != nullptr) {
            *said = err;
        }
        return line;
    }

    testsupport::TempFolder folder_;
};

// A damaged file is said on standard error and none of it is taken, its good lines neither.
TEST_F(SettingsTest, ADamagedFileIsReportedAndIgnored) {
    const struct {
        const char* name;
        std::function<void()> make;
        // A fragment the message must contain. Each written file opens with a valid --timer, so a
        // timer left off shows that the good line was dropped too. The NUL case gives its length,
        // 8 characters plus 2 NULs, since a plain C string would end at the first NUL.
        const char* why;
    } cases[] = {
        {"an unknown option", [&] { write("--timer\n--loud\n"); }, "'--loud'"},
        {"a level out of range", [&] { write("--timer\n--volume 500\n"); }, "0 to 100"},
        {"a level without its number", [&] { write("--timer\n--volume\n"); }, "0 to 100"},
        {"a window option", [&] { write("--timer\n--windowed\n"); }, "'--windowed'"},
        {"--save-settings", [&] { write("--timer\n--save-settings\n"); }, "not kept"},
        {"NUL bytes", [&] { write(std::string("--timer\n\0\0", 10)); }, "not a text file"},
        {"far too long", [&] { write("--timer\n" + std::string(100000, '#')); }, "too long"},
        {"a folder", [&] { fs::create_directories(folder_ / "settings.txt" / "x"); },
         "not a regular file"},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(path().c_str(), 0644), 0); }, "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left: mkfifo fails on an existing path, and the folder
        // case leaves a directory with something in it, which needs remove_all.
        fs::remove_all(path());
        c.make();
        std::string said;
        const CommandLine line = start({"--music-volume", "40"}, &said);
        EXPECT_EQ(line.action, CommandLine::Action::Run);
        EXPECT_FALSE(line.timer) << "nothing of the file is taken";
        EXPECT_EQ(line.mix.music, 40) << "the command line still is";
        EXPECT_NE(said.find("settings.txt\" are ignored"), std::string::npos) << said;
        EXPECT_NE(said.find(c.why), std::string::npos) << said;
    }
}

TEST_F(SettingsTest, SavedOptionsComeBackAndTheCommandLineWins) {
    std::string said;
    EXPECT_TRUE(start({"--timer"}, &said).timer);
    EXPECT_EQ(said, "") << "no file: nothing to say";

    const CommandLine chosen =
        start({"--timer", "--volume", "80", "--effects-volume=30", "--mute", "--save-settings"});
    ASSERT_TRUE(saveSettings(chosen, path()));
    // With no arguments, these values can come only from the file.
    const CommandLine next = start({});
    EXPECT_TRUE(next.timer);
    EXPECT_EQ(next.mix.volume, 80);
    EXPECT_EQ(next.mix.music, 100);
    EXPECT_EQ(next.mix.effects, 30);
    EXPECT_TRUE(next.mix.muted);
    EXPECT_FALSE(next.saveSettings) << "saving is asked for each time";

    const CommandLine overridden = start({"--no-timer", "--no-mute", "--volume", "20"});
    EXPECT_FALSE(overridden.timer);
    EXPECT_FALSE(overridden.mix.muted);
    EXPECT_EQ(overridden.mix.volume, 20);
    EXPECT_EQ(overridden.mix.effects, 30) << "what the command line does not give stays";

    // Saving again keeps what is chosen now: the undone flags are gone from the file.
    ASSERT_TRUE(saveSettings(overridden, path()));
    // Only the two levels are left: timer and mute are off, and music is still at 100. The level
    // given as --effects-volume=30 comes back as two entries.
    EXPECT_EQ(readSettings(path()), (std::vector<std::string>{"--volume", "20", "--effects-volume",
                                                              "30"}));
    // Help and a wrong option never read the file.
    write("--loud\n");
    // The file now holds an option that would be reported if it were read, so an empty said shows
    // that it was not.
    EXPECT_EQ(start({"--help"}, &said).action, CommandLine::Action::Help);
    EXPECT_EQ(said, "");
    EXPECT_EQ(start({"--nope"}, &said).action, CommandLine::Action::Error);
    EXPECT_EQ(said, "");
}

} // namespace
