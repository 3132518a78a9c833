/*
 * Translates the timer, sound and settings options between the command line and CommandLine's
 * fields, in both directions. parsePlayOption takes one argument at a time and leaves unknown ones
 * to its caller, while playOptionsOf turns the fields back into option texts. An option added to
 * one needs its counterpart in the other if it is to be kept.
 */
#include "Run/PlayOptions.h"

#include <charconv>
#include <string_view>

#include "Run/CommandLine.h"

namespace {

// Accepts the text only if the number fills it: "80x" stops at the x and is refused, as are "-5"
// and an empty text. level is written only on success.
bool parseLevel(std::string_view text, int& level) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < 0 ||
        value > SoundMix::kMaxLevel) {
        return false;
    }
    level = value;
    return true;
}

} // namespace

PlayOption parsePlayOption(int argc, const char* const* argv, int& i, CommandLine& result,
                           std::string* error) {
    const std::string_view arg = argv[i];
    const std::pair<std::string_view, int SoundMix::*> levels[] = {
        {"--volume", &SoundMix::volume},
        {"--music-volume", &SoundMix::music},
        {"--effects-volume", &SoundMix::effects},
    };
    for (const auto& [name, member] : levels) {
        // The length test comes first so that the character after the name exists. "--volume=50"
        // is joined; "--volumes" is not, and ends up as NotOne.
        const bool joined = arg.size() > name.size() && arg.substr(0, name.size()) == name &&
                            arg[name.size()] == '=';
        if (arg != name && !joined) {
            continue;
        }
        std::string_view value;
        if (joined) {
            // "--volume=" gives an empty value, which parseLevel refuses.
            value = arg.substr(name.size() + 1);
        } else if (i + 1 < argc) {
            // Advances the caller's index, so its loop does not meet the value again as an option.
            value = argv[++i];
        } else {
            *error = std::string(name) + " needs a number from 0 to 100";
            return PlayOption::Bad;
        }
        if (!parseLevel(value, result.mix.*member)) {
            *error = std::string(name) + " takes a whole number from 0 to 100, not '" +
                     std::string(value) + "'";
            return PlayOption::Bad;
        }
        return PlayOption::Taken;
    }
    if (arg == "--timer" || arg == "--no-timer") {
        result.timer = arg == "--timer";
    } else if (arg == "--mute" || arg == "--no-mute") {
        result.mix.muted = arg == "--mute";
    } else if (arg == "--save-settings") {
        result.saveSettings = true;
    } else {
        return PlayOption::NotOne;
    }
    return PlayOption::Taken;
}

std::string playOptionsUsage() {
    return "  --timer       show the level time and the split against the best (kept in\n"
           "                times.tbl); --no-timer turns a saved --timer off\n"
           "  --volume N    the overall sound level, 0 to 100 (the default)\n"
           "  --music-volume N, --effects-volume N\n"
           "                the music's and the effects' level, 0 to 100 (- and = change\n"
           "                the music's in play and in the menu)\n"
           "  --mute        no sound; --no-mute turns a saved --mute off\n"
           "  --save-settings\n"
           "                keep the options above in settings.txt for the next start\n";
}

std::vector<std::string> playOptionsOf(const CommandLine& commandLine) {
    std::vector<std::string> options;
    if (commandLine.timer) {
        options.emplace_back("--timer");
    }
    const SoundMix& mix = commandLine.mix;
    const std::pair<const char*, int> levels[] = {
        {"--volume", mix.volume}, {"--music-volume", mix.music}, {"--effects-volume", mix.effects}};
    for (const auto& [name, level] : levels) {
        // A level at the maximum is the default and is left out: volume 40 with the others at 100
        // gives just "--volume 40", name and value in one string.
        if (level != SoundMix::kMaxLevel) {
            options.push_back(std::string(name) + " " + std::to_string(level));
        }
    }
    if (mix.muted) {
        options.emplace_back("--mute");
    }
    return options;
}
