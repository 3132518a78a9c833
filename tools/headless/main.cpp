// Runs the game without a display: manual clock, scripted input, a state log and screenshots.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "Content/PackDigest.h"
#include "Game/GameMain.h"
#include "Run/CommandLine.h"
#include "Run/HeadlessRun.h"
#include "Run/InteractiveRun.h"
#include "Run/PlayOptions.h"
#include "Run/RunRecorder.h"
#include "Run/AutoRecording.h"
#include "Run/GhostFollower.h"
#include "Run/ObserverChain.h"
#include "Run/ReplayViewer.h"
#include "Run/RunArchive.h"
#include "Run/RunScript.h"
#include "Platform/Clock.h"

namespace {

// Only prints, to standard error; the caller picks the exit status, 0 for --help and 2 for a
// command line it turns down.
void usage() {
    std::fprintf(stderr,
                 "usage: skarnveil-headless [--dir GAME_DIR] [--log FILE] [--shots DIR]\n"
                 "                          [--max-passes N] [--draw] [--runs] [--ghost] [--timer]\n"
                 "                          [--volume N] [--music-volume N] [--effects-volume N]\n"
                 "                          [--mute] SCRIPT\n"
                 "       skarnveil-headless --interactive [--dir GAME_DIR] [--log FILE]\n"
                 "                          [--shots DIR] [SCRIPT]\n"
                 "       skarnveil-headless --record FILE [--dir GAME_DIR] [--log FILE]\n"
                 "                          [--windowed] [--scale N]\n"
                 "       skarnveil-headless --viewer SPEED [--dir GAME_DIR] [--log FILE]\n"
                 "                          [--shots DIR] RECORDING\n"
                 "Runs the game in GAME_DIR (default: the current directory) on a manual clock,\n"
                 "feeding it the input of SCRIPT; see the README for the script format.\n"
                 "Only the frames of screenshots are drawn, unless --draw asks for all.\n"
                 "With --record, plays the game in its real window and writes the input and\n"
                 "the clock of the session to FILE, a script that replays it exactly.\n"
                 "With --interactive, writes each pass's state-log line to standard output and\n"
                 "reads script commands for the passes to come from standard input, each batch\n"
                 "ended by a line \".\"; the end of the input ends the run.\n"
                 "With --runs, the run is kept in the game folder's runs/ as the game keeps its\n"
                 "own (its level times offered as bests); --ghost draws the best run's ghost.\n"
                 "With --viewer, plays RECORDING as skarnveil --replay does, at SPEED (0.25 to 8),\n"
                 "on a manual clock and without a display.\n");
}

// The calendar a scripted run reads: its start plus the run's own time, so that a run (and the
// replay of a recording) makes the same random choices every time.
std::function<std::int64_t()> gameCalendar(const Platform::Clock& clock, std::int64_t start) {
    // The counter's value now is the zero of the run's time, so the calendar begins at start even
    // if the clock has already advanced.
    const std::int64_t startCounter = clock.counter();
    // The clock is captured by reference and must outlive the returned function. Both callers keep
    // it on their stack until runGame has returned.
    return [&clock, start, startCounter] {
        // Counts whole seconds: at a frequency of 1000, an advance of 2500 moves a start of 100 to
        // 102.
        return start + (clock.counter() - startCounter) / clock.frequency();
    };
}

// Plays the game in its real window on the real clock, writing every input event and the length
// of every sleep to the script at recordPath.
int record(const std::string& recordPath, const std::string& logPath, const std::string& dir,
           const Platform::WindowConfig& window) {
    // Status 2 from this function means that the session never began, because a file could not be
    // opened or the directory not entered. After the game has run, 1 means an incomplete script,
    // and otherwise the game's own status is passed on.
    std::ofstream script(recordPath);
    if (!script) {
        std::fprintf(stderr, "skarnveil-headless: cannot write %s\n", recordPath.c_str());
        return 2;
    }
    std::ofstream log;
    if (!logPath.empty()) {
        log.open(logPath);
        if (!log) {
            std::fprintf(stderr, "skarnveil-headless: cannot write log %s\n", logPath.c_str());
            return 2;
        }
    }
    if (!dir.empty()) {
        std::error_code ec;
        // Both output files are open by now, so changing directory does not affect where they go.
        std::filesystem::current_path(dir, ec);
        if (ec) {
            std::fprintf(stderr, "skarnveil-headless: cannot enter %s\n", dir.c_str());
            return 2;
        }
    }
    Platform::SystemClock real;
    // The recorder, the game and the calendar all share this one clock object, so the script
    // describes the same time that the game saw.
    Platform::SampledClock clock(real);
    // Read once and handed to both the recorder and the calendar. Two separate readings could fall
    // in different seconds, and the script would then hold another start than the one the game
    // used.
    const auto calendarStart = static_cast<std::int64_t>(std::time(nullptr));
    RunRecorder recorder(script, clock, calendarStart, logPath.empty() ? nullptr : &log);
    recorder.note(std::string("pass 0 version ") + SKARNVEIL_VERSION);
    recorder.note("pass 0 pack " + packDigest());
    LaunchConfig config{clock, window, &recorder};
    // Mixed on the run's own clock, as the replay mixes them, so that the sounds playing in
    // each pass are the same in both.
    config.manualAudio = true;
    config.calendar = gameCalendar(clock, calendarStart);
    const int result = runGame(config);
    // The stream is tested only after finish. Its failure state sticks, so one test catches a
    // failed write from any moment of the session.
    recorder.finish();
    if (!script) {
        std::fprintf(stderr, "skarnveil-headless: %s was not written in full\n",
                     recordPath.c_str());
        return 1;
    }
    return result;
}

} // namespace

// Works in stages: read the options, refuse combinations that do not fit, make the paths absolute,
// then branch. --viewer and --record return from their own branches; what follows them is the
// scripted or interactive run. Status 2 stands for bad usage or a failed setup, 1 for a run that
// did not go as its script asked, and otherwise the game's status is returned.
int main(int argc, char** argv) {
    std::string dir, logPath, shots, scriptPath, recordPath;
    int maxPasses = 1'000'000;
    bool windowed = false;
    bool drawEveryFrame = false;
    bool interactive = false;
    int scale = 1;
    CommandLine playOptions; // the timer and the mix
    // 0 means that no viewer was asked for. The option accepts nothing below 0.25, so a test for
    // more than 0 is enough to pick the mode later.
    double viewerSpeed = 0.0;
    bool keepRun = false, ghostWanted = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read it as an option.
        // Whatever follows is taken, even if it begins with a dash: in "--log --draw" the log is
        // named "--draw". At the end of the line it exits with 2.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                usage();
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--dir") {
            dir = value();
        } else if (arg == "--log") {
            logPath = value();
        } else if (arg == "--shots") {
            shots = value();
        } else if (arg == "--max-passes") {
            // atoi gives 0 for text that is not a number, and the check after the loop refuses 0
            // for a scripted run.
            maxPasses = std::atoi(value().c_str());
        } else if (arg == "--record") {
            recordPath = value();
        } else if (arg == "--viewer") {
            viewerSpeed = std::atof(value().c_str());
            // Written as a negated range so that NaN, for which both comparisons are false, is
            // refused too. Text that is not a number reads as 0 and fails as well.
            if (!(viewerSpeed >= 0.25 && viewerSpeed <= 8.0)) {
                usage();
                return 2;
            }
        } else if (arg == "--runs") {
            keepRun = true;
        } else if (arg == "--ghost") {
            ghostWanted = true;
        } else if (arg == "--draw") {
            drawEveryFrame = true;
        } else if (arg == "--interactive") {
            interactive = true;
        } else if (arg == "--windowed") {
            windowed = true;
        } else if (arg == "--scale") {
            scale = std::atoi(value().c_str());
        } else if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        } else if (std::string problem;
                   parsePlayOption(argc, argv, i, playOptions, &problem) != PlayOption::NotOne) {
            // The option parser also knows --save-settings, which has no place here, so it is
            // refused even when it parsed without a problem.
            if (!problem.empty() || playOptions.saveSettings) {
                std::fprintf(stderr, "skarnveil-headless: %s\n",
                             problem.empty() ? "--save-settings is the game's" : problem.c_str());
                return 2;
            }
        } else if (scriptPath.empty() && arg[0] != '-') {
            // The first argument without a dash is the script, or the recording for --viewer. A
            // second one falls through to the usage text.
            scriptPath = arg;
        } else {
            usage();
            return 2;
        }
    }
    const bool recording = !recordPath.empty();
    // The conditional binds more loosely than ||, so each side is one whole list of refusals. A
    // recording takes no script, no screenshots and no steering, and needs a scale of at least 1.
    // Other modes need a script unless they are interactive, a positive pass limit and no
    // --windowed. --viewer is held to the second list.
    if (recording ? !scriptPath.empty() || !shots.empty() || scale < 1 || interactive
                  : (scriptPath.empty() && !interactive) || maxPasses <= 0 || windowed) {
        usage();
        return 2;
    }
    // Paths given on the command line are relative to where we were started.
    namespace fs = std::filesystem;
    // An empty path means that the option was not given, and later tests depend on it staying
    // empty. dir is left as typed, because it is used while the process is still in the directory
    // it started from.
    const auto absolute = [](const std::string& p) {
        return p.empty() ? p : fs::absolute(p).string();
    };
    scriptPath = absolute(scriptPath);
    logPath = absolute(logPath);
    shots = absolute(shots);
    recordPath = absolute(recordPath);
    if (viewerSpeed > 0.0) {
        std::ofstream log;
        if (!logPath.empty()) {
            log.open(logPath);
        }
        std::error_code ec;
        if (!shots.empty()) {
            fs::create_directories(shots, ec);
        }
        if (!dir.empty()) {
            fs::current_path(dir, ec);
        }
        // The viewer's pace kept on a clock of its own, so that nothing really waits.
        Platform::ManualClock real;
        // The options hold pointers to log and real, both local to this block, which works because
        // watchReplay is done with them before the block ends.
        ReplayOptions options;
        options.log = logPath.empty() ? nullptr : &log;
        options.shots = shots;
        options.speed = viewerSpeed;
        options.realClock = &real;
        return watchReplay(scriptPath,
                           Platform::WindowConfig{true, Platform::DisplayMode::Windowed}, options);
    }
    if (recording) {
        // --scale and --windowed take effect only here; without --windowed the game fills the
        // desktop.
        return record(recordPath, logPath, dir,
                      Platform::WindowConfig{false,
                                             windowed ? Platform::DisplayMode::Windowed
                                                      : Platform::DisplayMode::FullscreenDesktop,
                                             scale, Platform::GamepadUse::Off});
    }

    // A steered run may start from a script of its own or from nothing.
    std::ifstream scriptFile(scriptPath.empty() ? "/dev/null" : scriptPath);
    // /dev/null reads as an empty script, so an interactive run without a script goes through the
    // same parser as the others.
    if (!scriptFile) {
        std::fprintf(stderr, "skarnveil-headless: cannot read script %s\n", scriptPath.c_str());
        return 2;
    }
    ScriptError error{};
    // Parsed before the log is opened, so a script with a syntax error leaves an existing log
    // untouched.
    auto script = parseRunScript(scriptFile, error);
    if (!script) {
        std::fprintf(stderr, "skarnveil-headless: %s:%d: %s\n", scriptPath.c_str(), error.line,
                     error.message.c_str());
        return 2;
    }
    std::ofstream log;
    if (!logPath.empty()) {
        log.open(logPath);
        if (!log) {
            std::fprintf(stderr, "skarnveil-headless: cannot write log %s\n", logPath.c_str());
            return 2;
        }
    }
    // A failure to create the screenshot directory does not stop the run; screenshots that could
    // not be written are listed at the end. A failure to enter the game directory does stop it.
    std::error_code ec;
    if (!shots.empty()) {
        fs::create_directories(shots, ec);
    }
    if (!dir.empty()) {
        // Has to come before the archive is made: RunArchive is given no folder, and kept runs
        // belong in the game's own runs/.
        fs::current_path(dir, ec);
        if (ec) {
            std::fprintf(stderr, "skarnveil-headless: cannot enter %s\n", dir.c_str());
            return 2;
        }
    }

    // Read before the script is moved into the run below. A script without a calendar starts at 0
    // and not at today's date, so that it behaves the same on any day.
    const std::int64_t calendarStart = script->calendar.value_or(0);
    std::ostream* const logFile = logPath.empty() ? nullptr : &log;
    // A steered run's lines go to the steering side first, and from there on to the log.
    std::ostringstream lines;
    // The run owns the script from here on. Its log lines go to the string stream when steered,
    // otherwise straight to the log, or nowhere if the pointer is null.
    HeadlessRun run(std::move(*script), interactive ? &lines : logFile, shots, maxPasses);
    run.setDrawEveryFrame(drawEveryFrame);
    // Built in both modes but added to the observers only for an interactive run.
    InteractiveRun steered(run, lines, std::cin, std::cout, logFile);
    // The steering side ends the run with its own quit.
    run.setOpenEnded(interactive);
    // The run and the game must share this clock: the game reads it directly, or through the
    // sampled clock when the run is kept.
    Platform::ManualClock clock;
    run.replayClockOn(clock);
    // Kept as the game keeps its runs: the recording's clock and path, the script's input.
    Platform::SampledClock sampled(clock);
    RunArchive archive;
    std::ofstream kept;
    std::string keptPath;
    // Declared after the archive, the stream and the sampled clock that it is given, so it is
    // destroyed before them.
    std::unique_ptr<AutoRecording> keeper;
    ObserverChain observers;
    // steered was built around run, so it takes run's place in the chain instead of joining it.
    // The cast gives the conditional a common type, since the two pointers differ.
    observers.add(interactive ? static_cast<LoopObserver*>(&steered) : &run);
    if (keepRun) {
        // The real time serves only to choose the file's path; the recording itself is given the
        // script's calendar start.
        keptPath = archive.newRunPath(std::time(nullptr));
        kept.open(keptPath);
        if (keptPath.empty() || !kept) {
            std::fprintf(stderr, "skarnveil-headless: cannot write a run into runs/\n");
            return 2;
        }
        // The input is the script's: it heads the recording, which then replays the run (and,
        // cut short, up to where it was cut).
        std::ifstream input(scriptPath.empty() ? "/dev/null" : scriptPath);
        // The script is read a second time because the parser has used up the first stream. Its
        // path is absolute, so the change of directory does not matter.
        kept << "# The input of " << scriptPath << "\n";
        if (input.peek() != std::ifstream::traits_type::eof()) {
            kept << input.rdbuf() << "\n"; // an empty one would fail the stream
        }
        // Made only once the script's input has been copied, so that whatever it writes lands
        // after that input.
        keeper = std::make_unique<AutoRecording>(archive, keptPath, kept, sampled,
                                                    calendarStart, SKARNVEIL_VERSION,
                                                    packDigest());
        observers.add(keeper.get());
    }
    // Lives outside the block below because the config points into it until the game has ended.
    std::unique_ptr<GhostFollower> ghost;
    if (ghostWanted) {
        ghost = std::make_unique<GhostFollower>(archive);
        observers.add(ghost.get());
    }
    // Both conditionals must pick the same clock, or the calendar would follow another time source
    // than the game. The casts let two different clock classes meet as one reference type.
    LaunchConfig config = LaunchConfig::headless(
        keepRun ? static_cast<Platform::Clock&>(sampled) : clock, &observers,
        gameCalendar(keepRun ? static_cast<Platform::Clock&>(sampled) : clock, calendarStart));
    config.ghost = ghost ? &ghost->ghost() : nullptr;
    config.timer = playOptions.timer;
    config.mix = playOptions.mix;
    const int result = runGame(config);
    // Comes before the checks below, since several of them return early and the kept run must be
    // finished in those cases too.
    if (keeper) {
        keeper->finish();
    }
    // The first check that applies decides the message and the status. A bad command is a usage
    // error and gives 2; the failures of the run after it give 1.
    if (!steered.error().empty()) {
        std::fprintf(stderr, "skarnveil-headless: bad command: %s\n", steered.error().c_str());
        return 2;
    }

    if (!run.replayDivergence().empty()) {
        std::fprintf(stderr, "skarnveil-headless: the replay left the recording: %s\n",
                     run.replayDivergence().c_str());
        return 1;
    }
    // Only reports, so that a stall or the pass limit can still be named; the last line turns
    // these failures into status 1.
    for (const auto& failed : run.failures()) {
        std::fprintf(stderr, "skarnveil-headless: screenshot not written: %s\n", failed.c_str());
    }
    // Tested ahead of the pass limit, so a run that met both conditions gets the more telling
    // message.
    if (run.stepsStalled()) {
        std::fprintf(stderr,
                     "skarnveil-headless: stopped after %d passes without a simulation step: "
                     "the script's step commands cannot come due (is the game playing?)\n",
                     HeadlessRun::kStepStallPasses);
        return 1;
    }
    if (run.hitPassLimit()) {
        std::fprintf(stderr,
                     "skarnveil-headless: stopped after %d passes before the script ended\n",
                     maxPasses);
        return 1;
    }
    // The game's own status counts only if no screenshot failed.
    return run.failures().empty() ? result : 1;
}
