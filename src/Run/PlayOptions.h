#pragma once

#include <string>
#include <vector>

struct CommandLine;

// The options of the timer, the mix and the settings file, beside the window's.
enum class PlayOption { NotOne, Taken, Bad };

// Takes argv[i] (and its value, advancing i) when it is one of them; Bad with the reason in
// *error for a wrong value.
PlayOption parsePlayOption(int argc, const char* const* argv, int& i, CommandLine& result,
                           std::string* error);
// The lines of the usage text for them.
std::string playOptionsUsage();
// The options that give the same timer and mix again, as settings.txt keeps them.
std::vector<std::string> playOptionsOf(const CommandLine& commandLine);
