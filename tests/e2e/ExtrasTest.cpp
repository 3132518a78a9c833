/*
 * Checks the command line, the messages and exit codes, F12 pictures, key handling, pausing, the
 * controller and window scaling. Most fixture tests run the game or the headless driver as a child
 * process: run() starts a shell command in a temporary game folder, and drive() adds a script file
 * before it and a parsed state log after it. The log is indexed by pass number, and two tests use
 * a first run's log to choose the pass on which a second run acts, which works because both runs
 * go alike up to that pass. The controller and window tests work in-process instead.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Run/CommandLine.h"
#include "Game/Game.h"
#include "Game/GameMain.h"
#include "Platform/Clock.h"
#include "Platform/Renderer.h"
#include "Platform/VirtualGamepad.h"
#include "Player/Player.h"
#include "support/ScriptedRun.h"

namespace fs = std::filesystem;
using Platform::DisplayMode;

namespace {

using state_log::Line;
using state_log::num;

// The result of one child process. The status is its exit code, or -1 when it did not exit
// normally, for example when a signal ended it.
struct Outcome {
    int status;
    std::string out, err;
};

// Gives an empty string when the file cannot be opened.
std::string slurp(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ExtrasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps runs of the suite in other checkouts on this machine apart.
        dir = fs::temp_directory_path() /
              ("skarnveil-extras-" + std::to_string(getpid()) + "-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        // The game folder starts out empty. Tests that need a level copy one in, and the others
        // run without.
        fs::create_directories(dir / "game");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs a shell command line in the game folder, capturing both outputs.
    Outcome run(const std::string& command) {
        // The redirections belong to the command after &&, which is not run at all if the cd
        // fails. Both outputs go beside the game folder, not into it, so a listing of that folder
        // shows no capture files.
        const std::string line = "cd '" + (dir / "game").string() + "' && " + command + " >'" +
                                 (dir / "out.txt").string() + "' 2>'" + (dir / "err.txt").string() +
                                 "'";
        const int status = std::system(line.c_str());
        // std::system returns a wait status, not an exit code, and has to be unpacked. It returns
        // after the child has ended, so both files are complete when they are read.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(dir / "out.txt"),
                slurp(dir / "err.txt")};
    }
    // The headless driver on the game folder with a script; the state log is parsed.
    Outcome drive(const std::string& script, std::vector<Line>& log) {
        // The temporary stream is destroyed at the end of this statement, which closes the script
        // before the driver reads it.
        std::ofstream(dir / "run.txt") << script;
        // No game folder is named here because run() has already changed into it.
        const Outcome outcome = run(
            scripted_run::Driver{.log = dir / "state.log", .script = dir / "run.txt"}.command());
        // Replaces whatever the caller's vector held, so one vector can serve several runs.
        log = state_log::readLog(dir / "state.log");
        return outcome;
    }
    // The small level of the player's end-to-end run: a floor to stand on.
    void useSmallLevel() {
        fs::copy(SKARNVEIL_TEST_DATA "/player/e2e", dir / "game", fs::copy_options::recursive);
    }
    // The environment text goes in front of the program, as in "env -u DISPLAY", and so acts on
    // this one child. The arguments are not quoted: the shell splits "--scale 0" into two.
    Outcome game(const std::string& arguments, const std::string& environment = "") {
        return run(environment + " '" + SKARNVEIL_GAME_EXE + "' " + arguments);
    }

    fs::path dir;
};

} // namespace

TEST(CommandLine, OptionsChooseTheWindow) {
    // Mode and scale are compared for Run alone; in the Help, Version and Error rows they are not
    // checked.
    struct Case {
        std::vector<const char*> args;
        CommandLine::Action action;
        DisplayMode mode;
        int scale;
    };
    using A = CommandLine::Action;
    // The rows fix these rules: a scale without a mode means a window, the later of --windowed and
    // --fullscreen wins, and a scale after --fullscreen leaves it fullscreen. The number must be
    // whole text and in range, so "2x", 0, -1 and 17 are errors, as is a missing number.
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
        // The first entry takes the place of the program name. No null pointer ends this list, so
        // the parser has to go by the count.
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
    // With both display variables removed a window could not open there, so a status of 0 shows
    // that help needs none.
    const Outcome help = game("--help", "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: skarnveil"), std::string::npos);
    EXPECT_NE(help.out.find("--scale N"), std::string::npos);
    EXPECT_TRUE(help.err.empty()) << help.err;

    const Outcome version = game("--version");
    EXPECT_EQ(version.status, 0);
    // rfind with position 0 can match at the start alone, which makes this a prefix test.
    EXPECT_EQ(version.out.rfind("skarnveil ", 0), 0u) << version.out;

    for (const char* wrong : {"--bogus", "--scale 0", "--scale", "extra"}) {
        const Outcome bad = game(wrong, "env -u DISPLAY -u WAYLAND_DISPLAY");
        // A wrong command line exits with 2, which keeps it apart from the 1 given for a missing
        // display.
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
        // The sanitizer setting is added to the arguments of env, so it reaches the game and not
        // the test process.
        const Outcome outcome =
            game("--windowed", std::string(environment) + " ASAN_OPTIONS=detect_leaks=0");
        EXPECT_EQ(outcome.status, 1) << environment;
        EXPECT_EQ(outcome.err, "Skarnveil: no display to open the game window on.\n")
            << environment;
        EXPECT_TRUE(outcome.out.empty()) << environment;
    }
}

TEST_F(ExtrasTest, F12SavesTheFrameAsAPngInTheGameFolderAndSaysItsFullPath) {
    // The second press goes down and up on the same pass and must still give a picture. Both
    // presses can fall within one second, hence the optional number at the end of the file name in
    // the pattern below.
    std::ofstream(dir / "run.txt") << "pass 5 key down F12\n"
                                      "pass 6 key up F12\n"
                                      "pass 7 key down F12\n"
                                      "pass 7 key up F12\n"
                                      "pass 10 quit\n";
    const Outcome outcome = run(scripted_run::Driver{.script = dir / "run.txt"}.command());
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
        // The printed path must be absolute with links resolved, so the expected one is resolved
        // too.
        const std::string full = fs::canonical(dir / "game" / name).string();
        EXPECT_NE(outcome.out.find("Screenshot saved: " + full + "\n"), std::string::npos)
            << "the full path: " << outcome.out;
        std::ifstream png(dir / "game" / name, std::ios::binary);
        // A PNG file starts with one byte, 0x89, and then the letters "PNG". The zeros make a file
        // that is too short fail the comparison.
        char header[8] = {};
        png.read(header, 8);
        EXPECT_EQ(std::string(header + 1, 3), "PNG");
    }
}

TEST_F(ExtrasTest, ReturnInTheMenuStartsAndAJumpTapShorterThanAStepJumps) {
    useSmallLevel();
    const std::string start = "pass 10 key down Return\n"
                              "pass 11 key up Return\n";
    std::vector<Line> log;
    // A first run finds a pass, once the player stands, on which no step runs.
    ASSERT_EQ(drive(start + "step 60 quit\n", log).status, 0);
    ASSERT_GT(log.size(), 12u);
    EXPECT_EQ(num(log[9], "state"), 0);
    EXPECT_EQ(num(log[10], "state"), 1) << "Return does what a click on Start does";
    int tap = -1;
    // Starts at 1 because it looks back one pass. If a step ran on pass 300, p is 301 and the tap
    // goes down on 302 and up on 303. Passes are 4 ms and steps about 20 ms apart, so both fall
    // before the next step.
    for (std::size_t p = 1; p < log.size(); ++p) {
        if (num(log[p], "step") >= 40 && num(log[p - 1], "stepped") == 1) {
            tap = static_cast<int>(p) + 1; // the pass after the one after a step
            break;
        }
    }
    ASSERT_GT(tap, 0);
    ASSERT_EQ(num(log[static_cast<std::size_t>(tap)], "stepped"), 0);
    const double standingY = num(log[static_cast<std::size_t>(tap)], "py");
    EXPECT_EQ(num(log[static_cast<std::size_t>(tap)], "jumps"), 0);

    // W goes down on that pass and up on the next: 4 ms, between two reads of the keys.
    ASSERT_EQ(drive(start + "pass " + std::to_string(tap) + " key down W\n" + "pass " +
                        std::to_string(tap + 1) + " key up W\n" + "step 60 quit\n",
                    log)
                  .status,
              0);
    bool jumped = false;
    for (std::size_t p = static_cast<std::size_t>(tap) + 1; p < log.size(); ++p) {
        if (num(log[p], "stepped") == 1) {
            EXPECT_EQ(num(log[p], "jumps"), 1) << "the first step after the tap jumps";
            // y grows downwards, so a negative speed is upwards and a smaller py is higher.
            EXPECT_LT(num(log[p], "vy"), 0.0);
            jumped = true;
            break;
        }
    }
    // Catches a log with no step after the tap, where the loop would have checked nothing.
    EXPECT_TRUE(jumped);
    EXPECT_LT(num(log.back(), "py"), standingY) << "in the air";
}

TEST_F(ExtrasTest, PausedRunLogsNoStepsUntilPResumes) {
    useSmallLevel();
    std::vector<Line> log;
    // The pause begins at step 20 and is ended by a pass number, since no later step can come
    // while the game is paused.
    ASSERT_EQ(drive("pass 10 key down Return\npass 11 key up Return\n"
                    "step 20 key down P\nstep 20 key up P\n"
                    "pass 400 key down P\npass 401 key up P\n"
                    "step 30 quit\n",
                    log)
                  .status,
              0);
    int pausedPasses = 0;
    for (const Line& line : log) {
        if (num(line, "paused") == 1) {
            ++pausedPasses;
            EXPECT_EQ(num(line, "stepped"), 0);
            EXPECT_EQ(num(line, "step"), 20);
        } else if (num(line, "stepped") == 1 && num(line, "step") > 1) {
            // The time spent paused must not be charged to the step that follows it; if it were,
            // that step would show a frame time of a second or so. The first step is left out.
            EXPECT_LT(num(line, "frameTime"), 25.0) << "pass " << num(line, "pass");
        }
    }
    // Play starts at pass 10 and step 20 comes some 100 passes later, at about five passes a step,
    // which leaves nearly 300 until pass 400.
    EXPECT_GT(pausedPasses, 250);
}

namespace {

// Plays the game in-process with a virtual controller: Start at pass 20, a short press of the
// south button once the player stands.
class GamepadObserver : public LoopObserver {
public:
    void beforePass(int pass, Platform::Window& window) override {
        // afterPass() is not given the window, so it uses this pointer and relies on beforePass()
        // having run.
        window_ = &window;
        using B = Platform::VirtualGamepad::Button;
        // The controller is created with the loop already running, so the game has to notice one
        // that arrives late.
        if (pass == 1) {
            pad = std::make_unique<Platform::VirtualGamepad>();
        }
        if (pad && pass == 20) {
            pad->setButton(B::Start, true);
        }
        if (pad && pass == 21) {
            pad->setButton(B::Start, false);
        }
        if (pad && pass == 300) {
            pad->setButton(B::South, true);
        }
        if (pad && pass == 302) {
            pad->setButton(B::South, false);
        }
    }
    void afterPass(int pass, bool, Game& game) override {
        // The highest values seen are kept, so a count that later drops back is still caught.
        connected = std::max(connected, window_->gamepadsConnected());
        states.push_back(game.mState);
        jumps = std::max(jumps, game.mPlayer->jumpCount);
        // Taken on the last pass before the south button goes down. It stays -1 if the run never
        // gets that far, which fails the check for 0.
        if (pass == 299) {
            jumpsBefore = game.mPlayer->jumpCount;
        }
        if (pass >= 400) {
            window_->postQuit(0);
        }
    }

    std::unique_ptr<Platform::VirtualGamepad> pad;
    Platform::Window* window_ = nullptr;
    std::vector<int> states;
    int connected = 0, jumps = 0, jumpsBefore = -1;
};

} // namespace

TEST_F(ExtrasTest, ControllerStartStartsTheGameAndItsSouthButtonJumps) {
    useSmallLevel();
    const fs::path previous = fs::current_path();
    // The game reads its files from the working folder. The old folder is restored before the
    // first assertion, because a failed ASSERT returns at once and TearDown would then delete the
    // folder the process is in.
    fs::current_path(dir / "game");
    Platform::ManualClock clock;
    GamepadObserver observer;
    // The config holds the observer's address, so the observer has to live until runGame()
    // returns.
    LaunchConfig config{
        clock, {true, Platform::DisplayMode::Windowed, 1, Platform::GamepadUse::On}, &observer};
    const int result = runGame(config);
    fs::current_path(previous);
    ASSERT_EQ(result, 0);
    ASSERT_TRUE(observer.pad && observer.pad->ok());
    EXPECT_EQ(observer.connected, 1);
    ASSERT_GT(observer.states.size(), 30u);
    // Start goes down on pass 20: entry 19 is still the menu, and entry 25 leaves a few passes for
    // the change.
    EXPECT_EQ(observer.states[19], Game::STATE_MENU);
    EXPECT_EQ(observer.states[25], Game::STATE_PLAYING);
    EXPECT_EQ(observer.jumpsBefore, 0);
    // The button is held for two passes, and that must count as a single jump.
    EXPECT_EQ(observer.jumps, 1);
}

// The window's inside is the picture times the scale, asks for the screen's own pixels on
// high-DPI displays, and the picture is scaled by whole factors only.
TEST(WindowSize, InsideIsThePictureTimesTheScaleWithHighDpiAndIntegerScaling) {
    for (int scale : {1, 2, 3}) {
        Platform::Window window{{true, Platform::DisplayMode::Windowed, scale}};
        ASSERT_TRUE(window.ok());
        int w = 0, h = 0;
        window.insideSize(w, h);
        EXPECT_EQ(w, 640 * scale);
        EXPECT_EQ(h, 480 * scale);
        EXPECT_TRUE(window.highDpi());
        auto device = Platform::Renderer::create(window);
        ASSERT_NE(device, nullptr);
        EXPECT_TRUE(device->scalesByWholeFactors());
    }
    // The window brings a scale that is too large down to its maximum, whereas the command line
    // refuses one with an error.
    Platform::Window tooBig{{true, Platform::DisplayMode::Windowed, 99}};
    EXPECT_EQ(tooBig.scale(), Platform::Window::kMaxScale);
}

// A pause in the middle of a fight (shots in flight, a cyborg and a wall turret with their timed
// attacks) changes nothing but when things happen: step for step, the run with a 2 s pause logs
// what the run without it logs, and while paused not one field moves.
TEST_F(ExtrasTest, PauseInAFightChangesNothingButWhenThingsHappen) {
    fs::copy(SKARNVEIL_TEST_DATA "/enemies/e2e", dir / "game", fs::copy_options::recursive);
    // From the start of play on, the commands are tied to steps and not passes, so a pause delays
    // them along with the game. The fire button is down from step 31 to 45 and therefore held
    // right through the pause.
    const std::string fight = "pass 2 mouse -200 20\n" // the cursor onto Start
                              "pass 500 button down 0\n"
                              "pass 501 button up 0\n"
                              "step 25 wheel 1\n"      // the pistol
                              "step 30 mouse 480 92\n" // aim at the cyborg
                              "step 31 button down 0\n"
                              "step 45 button up 0\n"
                              "step 120 quit\n";
    std::vector<Line> plain;
    ASSERT_EQ(drive(fight, plain).status, 0);
    int pauseAt = -1; // the pass after step 40, when its P is drained
    for (std::size_t p = 0; p < plain.size(); ++p) {
        if (num(plain[p], "stepped") == 1 && num(plain[p], "step") == 40) {
            pauseAt = static_cast<int>(p) + 1;
        }
    }
    ASSERT_GT(pauseAt, 0);
    std::vector<Line> paused;
    // P goes down again 500 passes later, so passes pauseAt to pauseAt + 499 are paused: 500
    // passes of 4 ms, or 2 s. These commands follow the quit in the text but act at their own step
    // or pass.
    ASSERT_EQ(drive(fight + "step 40 key down P\nstep 40 key up P\n" + "pass " +
                        std::to_string(pauseAt + 500) + " key down P\n" + "pass " +
                        std::to_string(pauseAt + 501) + " key up P\n",
                    paused)
                  .status,
              0);

    // Fields that may differ: the pass number, the pause itself, memory and the random choice
    // among impact sounds.
    const auto same = [](Line a, Line b) {
        for (const char* key : {"pass", "paused", "rssKb", "sounds"}) {
            a.erase(key);
            b.erase(key);
        }
        return a == b;
    };
    const Line& first = paused.at(static_cast<std::size_t>(pauseAt));
    ASSERT_EQ(num(first, "paused"), 1);
    ASSERT_GT(num(first, "enemies"), 0) << "a fight is on";
    int pausedPasses = 0;
    for (const Line& line : paused) {
        if (num(line, "paused") == 1) {
            ++pausedPasses;
            EXPECT_TRUE(same(line, first)) << "pass " << num(line, "pass");
        }
    }
    EXPECT_EQ(pausedPasses, 500);

    // These point into the two logs, which must not change while they are in use.
    std::vector<const Line*> plainSteps, pausedSteps;
    for (const Line& line : plain) {
        if (num(line, "stepped") == 1) {
            plainSteps.push_back(&line);
        }
    }
    for (const Line& line : paused) {
        if (num(line, "stepped") == 1) {
            pausedSteps.push_back(&line);
        }
    }
    // Fatal, because the loop below indexes both lists with one counter.
    ASSERT_EQ(plainSteps.size(), pausedSteps.size());
    for (std::size_t i = 0; i < plainSteps.size(); ++i) {
        EXPECT_TRUE(same(*plainSteps[i], *pausedSteps[i])) << "step " << i + 1;
    }
}

namespace {

// Keys pressed during the opening logo are dropped when it ends: a Return tapped, or still held,
// does not start the game from the menu; a Return pressed in the menu does.
TEST_F(ExtrasTest, KeysPressedDuringTheSplashAreDroppedWhenItEnds) {
    useSmallLevel();
    // The first case presses and releases Return within the splash. The second releases it on pass
    // 30 of the main loop, so the key is still down when the menu appears. Both then press it
    // afresh on pass 60.
    const struct {
        const char* what;
        std::string script;
    } cases[] = {
        {"tapped", "wait 10 key down Return\nwait 11 key up Return\n"},
        {"held past its end", "wait 10 key down Return\npass 30 key up Return\n"},
    };
    for (const auto& c : cases) {
        std::vector<Line> log;
        ASSERT_EQ(
            drive(c.script + "pass 60 key down Return\npass 61 key up Return\npass 80 quit\n", log)
                .status,
            0);
        ASSERT_GT(log.size(), 62u);
        // Passes 0 to 59 cover the whole time before the fresh press, including the late release
        // on pass 30, and all must stay in the menu.
        for (std::size_t p = 0; p < 60; ++p) {
            EXPECT_EQ(num(log[p], "state"), 0) << c.what << ": pass " << p;
        }
        EXPECT_EQ(num(log[61], "state"), 1) << c.what << ": a fresh Return starts";
    }
}

} // namespace
