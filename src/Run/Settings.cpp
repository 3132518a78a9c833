/*
 * Turns a text file of play options into extra command-line arguments, and writes such a file from
 * a parsed command line. Reading splits the text into words and tries them on a scratch command
 * line; if any word is refused, none is used. The accepted words then go between the program name
 * and the typed arguments, and the joined list is parsed again from the start.
 */
#include "Run/Settings.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "Platform/File.h"
#include "Run/PlayOptions.h"

namespace {

// A settings file holds a few lines; anything bigger is not one.
constexpr std::size_t kMaxSettingsBytes = 16 * 1024;

// '\n' is left out because wordsOf splits on it first. '\r' counts as space so that a file with
// CRLF line ends leaves no stray character on the last word of a line.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// A '#' starts a comment only as the first non-blank character of a line: "--volume 70 # loud"
// gives the four words "--volume", "70", "#" and "loud". There is no quoting, so a word cannot
// contain a space.
std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string::npos) {
            lineEnd = text.size();
        }
        std::size_t at = lineStart;
        while (at < lineEnd && isSpace(text[at])) {
            ++at;
        }
        if (at < lineEnd && text[at] != '#') {
            while (at < lineEnd) {
                const std::size_t start = at;
                while (at < lineEnd && !isSpace(text[at])) {
                    ++at;
                }
                words.push_back(text.substr(start, at - start));
                while (at < lineEnd && isSpace(text[at])) {
                    ++at;
                }
            }
        }
        // Steps over the newline. After a last line without one this lands one past the end, which
        // still ends the loop.
        lineStart = lineEnd + 1;
    }
    return words;
}

// Whether the words are options a settings file may hold, with good values; else why not.
bool onlyPlayOptions(const std::vector<std::string>& words, std::string& problem) {
    // Slot 0 stands where a program name would, so checking starts at 1. The pointers borrow from
    // words, which must stay unchanged meanwhile.
    std::vector<const char*> argv{"settings"};
    for (const std::string& w : words) {
        argv.push_back(w.c_str());
    }
    CommandLine scratch;
    const int argc = static_cast<int>(argv.size());
    for (int i = 1; i < argc; ++i) {
        switch (parsePlayOption(argc, argv.data(), i, scratch, &problem)) {
        case PlayOption::Taken:
            // The option parser accepts this option, so it has to be turned down here, as soon as
            // it is seen.
            if (scratch.saveSettings) {
                problem = "--save-settings is not kept";
                return false;
            }
            break;
        case PlayOption::Bad:
            return false;
        case PlayOption::NotOne:
            problem = "'" + std::string(argv[static_cast<std::size_t>(i)]) +
                      "' is not an option it keeps";
            return false;
        }
    }
    return true;
}

void sayIgnored(const std::string& path, const std::string& why) {
    std::fprintf(stderr, "Skarnveil: the settings in \"%s\" are ignored: %s\n", path.c_str(),
                 why.c_str());
}

} // namespace

std::vector<std::string> readSettings(const std::string& path) {
    std::string text;
    if (const int error = Platform::readWholeFile(path, kMaxSettingsBytes, text); error != 0) {
        if (error != ENOENT) {
            sayIgnored(path, error == EFBIG ? "the file is too long to be settings"
                                            : "it cannot be read (" +
                                                  Platform::openErrorText(error) + ")");
        }
        return {};
    }
    // The words are later passed on as C strings, which would end early at a NUL and be checked as
    // something shorter than the file holds.
    if (text.find('\0') != std::string::npos) {
        sayIgnored(path, "it is not a text file");
        return {};
    }
    std::vector<std::string> words = wordsOf(text);
    std::string problem;
    if (!onlyPlayOptions(words, problem)) {
        sayIgnored(path, problem);
        return {};
    }
    return words;
}

CommandLine parseWithSettings(int argc, const char* const* argv, const std::string& path) {
    // The typed arguments are parsed alone first, to learn whether this is a run at all.
    CommandLine given = parseCommandLine(argc, argv);
    if (given.action != CommandLine::Action::Run) {
        return given;
    }
    const std::vector<std::string> saved = readSettings(path);
    if (saved.empty()) {
        return given;
    }
    std::vector<const char*> all{argc > 0 ? argv[0] : "skarnveil"};
    for (const std::string& option : saved) {
        all.push_back(option.c_str());
    }
    // With "--volume 70" saved and "--volume 40" typed, the list reads program name, --volume, 70,
    // --volume, 40.
    for (int i = 1; i < argc; ++i) {
        all.push_back(argv[i]);
    }
    return parseCommandLine(static_cast<int>(all.size()), all.data());
}

bool saveSettings(const CommandLine& commandLine, const std::string& path) {
    std::string text = "# Skarnveil's settings, written by --save-settings: one option a line.\n"
                       "# Options on the command line win over these.\n";
    for (const std::string& option : playOptionsOf(commandLine)) {
        text += option + "\n";
    }
    std::string problem;
    if (!Platform::replaceFile(path, text, &problem)) {
        std::fprintf(stderr, "Skarnveil: the settings could not be saved in \"%s\" (%s)\n",
                     path.c_str(), problem.c_str());
        return false;
    }
    // With an error code passed in, a path that cannot be resolved does not throw after the file
    // has been written; the message then shows an empty path.
    std::error_code ignored;
    std::fprintf(stderr, "Skarnveil: the settings are saved in \"%s\"\n",
                 std::filesystem::absolute(path, ignored).string().c_str());
    return true;
}
