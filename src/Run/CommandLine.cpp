/*
 * Turns the program's arguments into a CommandLine and builds the help and version texts. The
 * arguments are read once from left to right, each either changing the result or ending the parse
 * with an action for the caller to act on. Where two options set the same thing the later one
 * wins, but the window mode implied by a scale is settled only after the loop, when all the
 * arguments have been seen.
 */
#include "Run/CommandLine.h"
#include "Run/PlayOptions.h"

#include <charconv>
#include <string_view>

#ifndef SKARNVEIL_VERSION
// Used when the build does not define the version itself.
#define SKARNVEIL_VERSION "unknown"
#endif

namespace {

// A whole number from 1 to the largest scale, nothing else.
bool parseScale(std::string_view text, int& scale) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so "2x" yields 2 with end short of
    // the text and is refused here; empty text and numbers too large for an int come back as an
    // error in ec.
    if (ec != std::errc() || end != text.data() + text.size() || value < 1 ||
        value > Platform::Window::kMaxScale) {
        return false;
    }
    // Written only on success, so a refused value leaves the caller's scale as it was.
    scale = value;
    return true;
}

} // namespace

std::string usageText() {
    return "usage: skarnveil [--fullscreen | --windowed] [--scale N]\n"
           "                 [--renderer auto|gpu|software] [--help] [--version]\n"
           "                 [--timer] [--volume N] [--music-volume N] [--effects-volume N]\n"
           "                 [--mute] [--save-settings]\n"
           "                 [--no-record] [--replay FILE] [--ghost]\n"
           "  --fullscreen  play full-screen (the default)\n"
           "  --windowed    play in a window\n"
           "  --scale N     play in a window of N times the 640 x 480 picture (1 to " +
           std::to_string(Platform::Window::kMaxScale) +
           ")\n"
           "  --renderer R  draw on the graphics card (gpu), in software, or (auto, the\n"
           "                default) on the card unless its OpenGL is a software one\n"
           "  --no-record   do not record the game into runs/\n"
           "  --replay FILE watch a recorded run (Space pauses, Left and Right change the\n"
           "                speed, Escape leaves)\n"
           "  --ghost       show the best run of each level beside the player\n" +
           playOptionsUsage() +
           "  --help        show this text\n"
           "  --version     show the version\n"
           "The game reads its content from the current folder and keeps its scores there,\n"
           "with its best times and settings.\n";
}

std::string versionText() {
    return std::string("skarnveil ") + SKARNVEIL_VERSION;
}

CommandLine parseCommandLine(int argc, const char* const* argv) {
    CommandLine result;
    bool fullscreenAsked = false, scaleGiven = false;
    // Returns a copy of the result, so options read before the bad one are still set in it; the
    // caller has to look at action first.
    const auto fail = [&](std::string message) {
        result.action = CommandLine::Action::Error;
        result.error = std::move(message);
        return result;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Help and version end the parse at once: a mistake after them goes unnoticed, one before
        // them has already been reported.
        if (arg == "--help" || arg == "-h") {
            result.action = CommandLine::Action::Help;
            return result;
        }
        if (arg == "--version") {
            result.action = CommandLine::Action::Version;
            return result;
        }
        if (arg == "--windowed") {
            result.window.mode = Platform::DisplayMode::Windowed;
            // Takes back an earlier --fullscreen, so that "--fullscreen --windowed --scale 2" ends
            // in a window.
            fullscreenAsked = false;
        } else if (arg == "--fullscreen") {
            result.window.mode = Platform::DisplayMode::FullscreenDesktop;
            fullscreenAsked = true;
        } else if (arg == "--scale" || arg.starts_with("--scale=")) {
            std::string_view value;
            if (arg == "--scale") {
                // The check comes before the step forward because argv[argc] is null, and a
                // string_view must not be built from a null pointer.
                if (i + 1 >= argc) {
                    return fail("--scale needs a number");
                }
                value = argv[++i];
            } else {
                // 8 is the length of "--scale=", so "--scale=3" leaves "3".
                value = arg.substr(8);
            }
            if (!parseScale(value, result.window.scale)) {
                return fail("--scale takes a whole number from 1 to " +
                            std::to_string(Platform::Window::kMaxScale) + ", not '" +
                            std::string(value) + "'");
            }
            scaleGiven = true;
        } else if (arg == "--renderer" || arg.starts_with("--renderer=")) {
            std::string_view value;
            if (arg == "--renderer") {
                if (i + 1 >= argc) {
                    return fail("--renderer needs auto, gpu or software");
                }
                value = argv[++i];
            } else {
                value = arg.substr(11);
            }
            if (value == "auto") {
                result.window.renderer = Platform::RendererChoice::Auto;
            } else if (value == "gpu") {
                result.window.renderer = Platform::RendererChoice::Gpu;
            } else if (value == "software") {
                result.window.renderer = Platform::RendererChoice::Software;
            } else {
                return fail("--renderer takes auto, gpu or software, not '" + std::string(value) +
                            "'");
            }
        } else if (std::string problem;
                   parsePlayOption(argc, argv, i, result, &problem) != PlayOption::NotOne) {
            // A play option with a bad value still counts as recognised and lands here; only the
            // problem text tells it from a good one.
            if (!problem.empty()) {
                return fail(problem);
            }
        } else if (arg == "--no-record") {
            result.record = false;
        } else if (arg == "--ghost") {
            result.ghost = true;
        } else if (arg == "--replay" || arg.starts_with("--replay=")) {
            if (arg == "--replay" && i + 1 >= argc) {
                return fail("--replay needs a recording");
            }
            result.replayFile = arg == "--replay" ? argv[++i] : std::string(arg.substr(9));
            // Catches "--replay=" with nothing after it as well as an empty separate argument; an
            // empty name would look the same as no replay asked for.
            if (result.replayFile.empty()) {
                return fail("--replay needs a recording");
            }
        } else {
            return fail("unknown option '" + std::string(arg) + "'");
        }
    }
    // A scale is the size of a window: it asks for one, unless full screen was asked for too
    // (then it is the size Alt+Enter switches to).
    if (scaleGiven && !fullscreenAsked) {
        // "--scale 2" alone gives a window, while "--scale 2 --fullscreen" stays full-screen in
        // either order.
        result.window.mode = Platform::DisplayMode::Windowed;
    }
    return result;
}
