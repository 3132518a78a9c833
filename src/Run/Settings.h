#pragma once

#include <string>
#include <vector>

#include "Run/CommandLine.h"

// "settings.txt" in the game's folder: the options --save-settings kept (the timer and the mix),
// one a line as they are typed ("--volume 70"), read at the next start before the command
// line's, so that those win. Lines starting with '#' are comments.
inline constexpr const char* kSettingsFile = "settings.txt";

// The options the file holds. A missing file holds none; a damaged one (unreadable, not a
// regular file, too long, an option it may not hold, a bad value) is said on standard error
// and none of it is taken.
std::vector<std::string> readSettings(const std::string& path = kSettingsFile);

// The command line after the file's options: only a run reads the file (--help, --version and
// a wrong option never do).
CommandLine parseWithSettings(int argc, const char* const* argv,
                              const std::string& path = kSettingsFile);

// Writes the chosen timer and mix to the file, safely (a failed write keeps the old file); says
// on standard error where they went or why they did not.
bool saveSettings(const CommandLine& commandLine, const std::string& path = kSettingsFile);
