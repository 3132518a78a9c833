#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Game/CommandLine.h"

namespace fs = std::filesystem;
using Platform::DisplayMode;

namespace {

struct Outcome {
    int status;
    std::string out, err;
};

std::string slurp(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ExtrasTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("skarnveil-extras-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir / "game");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs a shell command line in the game folder, capturing both outputs.
    Outcome run(const std::string& command) {
        const std::string line = "cd '" + (dir / "game").string() + "' && " + command + " >'" +
                                 (dir / "out.txt").string() + "' 2>'" + (dir / "err.txt").string() +
                                 "'";
        const int status = std::system(line.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(dir / "out.txt"),
                slurp(dir / "err.txt")};
    }
    Outcome game(const std::string& arguments, const std::string& environment = "") {
        return run(environment + " '" + SKARNVEIL_GAME_EXE + "' " + arguments);
    }

    fs::path dir;
};

} // namespace

TEST(CommandLine, OptionsChooseTheWindow) {
    struct Case {
        std::vector<const char*> args;
        CommandLine::Action action;
        DisplayMode mode;
        int scale;
    };
    using A = CommandLine::Action;
    const Case cases[] = {
        {{}, A::Run, DisplayMode::FullscreenDesktop, 1},
        {{"--windowed"}, A::Run, DisplayMode::Windowed, 1},
        {{"--scale", "3"}, A::Run, DisplayMode::Windowed, 3},
        {{"--scale=2"}, A::Run, DisplayMode::Windowed, 2},
        {{"--fullscreen", "--scale", "2"}, A::Run, DisplayMode::FullscreenDesktop, 2},
        {{"--windowed", "--fullscreen"}, A::Run, DisplayMode::FullscreenDesktop, 1},
        {{"--fullscreen", "--windowed", "--scale", "4"}, A::Run, DisplayMode::Windowed, 4},
        {{"--help"}, A::Help, DisplayMode::FullscreenDesktop, 1},
        {{"--windowed", "--version"}, A::Version, DisplayMode::Windowed, 1},
        {{"--bogus"}, A::Error, DisplayMode::FullscreenDesktop, 1},
        {{"windowed"}, A::Error, DisplayMode::FullscreenDesktop, 1},
        {{"--scale"}, A::Error, DisplayMode::FullscreenDesktop, 1},
        {{"--scale", "0"}, A::Error, DisplayMode::FullscreenDesktop, 1},
        {{"--scale", "17"}, A::Error, DisplayMode::FullscreenDesktop, 1},
        {{"--scale", "2x"}, A::Error, DisplayMode::FullscreenDesktop, 1},
        {{"--scale", "-1"}, A::Error, DisplayMode::FullscreenDesktop, 1},
        {{"--scale="}, A::Error, DisplayMode::FullscreenDesktop, 1},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv{"skarnveil"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string shown;
        for (const char* a : c.args) {
            shown += std::string(a) + " ";
        }
        const CommandLine parsed = parseCommandLine(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(parsed.action, c.action) << shown;
        if (c.action == A::Run) {
            EXPECT_EQ(parsed.window.mode, c.mode) << shown;
            EXPECT_EQ(parsed.window.scale, c.scale) << shown;
        }
        if (c.action == A::Error) {
            EXPECT_FALSE(parsed.error.empty()) << shown;
        }
    }
}

TEST_F(ExtrasTest, HelpVersionAndUnknownOptionsAnswerWithoutOpeningAWindow) {
    const Outcome help = game("--help", "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: skarnveil"), std::string::npos);
    EXPECT_NE(help.out.find("--scale N"), std::string::npos);
    EXPECT_TRUE(help.err.empty()) << help.err;

    const Outcome version = game("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("skarnveil ", 0), 0u) << version.out;

    for (const char* wrong : {"--bogus", "--scale 0", "--scale", "extra"}) {
        const Outcome bad = game(wrong, "env -u DISPLAY -u WAYLAND_DISPLAY");
        EXPECT_EQ(bad.status, 2) << wrong;
        EXPECT_NE(bad.err.find("usage: skarnveil"), std::string::npos) << wrong;
        EXPECT_TRUE(bad.out.empty()) << wrong;
    }
}

TEST_F(ExtrasTest, WithoutADisplayTheGameSaysSoInOneLineAndExitsOne) {
    if (fs::exists("/dev/dri")) {
        GTEST_SKIP() << "a console display may be reachable here";
    }
    // What is checked is what a player sees; a sanitizer build would add its report of what the
    // display libraries SDL tried (and unloaded) keep, which a release build does not print.
    for (const char* environment : {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                                    "env -u WAYLAND_DISPLAY DISPLAY=:987 SDL_VIDEODRIVER=x11",
                                    "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=wayland"}) {
        const Outcome outcome =
            game("--windowed", std::string(environment) + " ASAN_OPTIONS=detect_leaks=0");
        EXPECT_EQ(outcome.status, 1) << environment;
        EXPECT_EQ(outcome.err, "Skarnveil: no display to open the game window on.\n")
            << environment;
        EXPECT_TRUE(outcome.out.empty()) << environment;
    }
}

TEST_F(ExtrasTest, F12SavesTheFrameAsAPngInTheGameFolderAndSaysItsName) {
    std::ofstream(dir / "run.txt") << "pass 5 key down F12\n"
                                      "pass 6 key up F12\n"
                                      "pass 7 key down F12\n"
                                      "pass 7 key up F12\n"
                                      "pass 10 quit\n";
    const Outcome outcome =
        run(std::string("'") + SKARNVEIL_HEADLESS_EXE + "' '" + (dir / "run.txt").string() + "'");
    ASSERT_EQ(outcome.status, 0) << outcome.err;

    std::vector<std::string> shots;
    for (const auto& entry : fs::directory_iterator(dir / "game")) {
        if (entry.path().filename().string().rfind("screenshot-", 0) == 0) {
            shots.push_back(entry.path().filename().string());
        }
    }
    ASSERT_EQ(shots.size(), 2u) << "two presses on two passes, two pictures, none overwritten";
    for (const std::string& name : shots) {
        EXPECT_TRUE(std::regex_match(name, std::regex(R"(screenshot-\d{8}-\d{6}(-\d+)?\.png)")))
            << name;
        EXPECT_NE(outcome.out.find("Screenshot saved: " + name + "\n"), std::string::npos)
            << outcome.out;
        std::ifstream png(dir / "game" / name, std::ios::binary);
        char header[8] = {};
        png.read(header, 8);
        EXPECT_EQ(std::string(header + 1, 3), "PNG");
    }
}
