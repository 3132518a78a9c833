// "settings.txt": whatever the file holds, it is taken whole or not at all; what is taken starts
// the game, and saved again reads back as the same choice.
#include "FuzzInput.h"
#include "FuzzScratch.h"
#include "Run/Settings.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

const std::string& settingsPath() {
    static const std::string path = fuzzScratchFile("settings", "settings.txt");
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::ofstream(settingsPath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const char* argv[] = {"skarnveil"};
    const CommandLine line = parseWithSettings(1, argv, settingsPath());
    FUZZ_CHECK(line.action == CommandLine::Action::Run);
    FUZZ_CHECK(!line.saveSettings);
    FUZZ_CHECK(line.mix.volume >= 0 && line.mix.volume <= SoundMix::kMaxLevel);
    FUZZ_CHECK(line.mix.music >= 0 && line.mix.music <= SoundMix::kMaxLevel);
    FUZZ_CHECK(line.mix.effects >= 0 && line.mix.effects <= SoundMix::kMaxLevel);
    if (!saveSettings(line, settingsPath())) {
        return 0;
    }
    const CommandLine again = parseWithSettings(1, argv, settingsPath());
    FUZZ_CHECK(again.timer == line.timer && again.mix.muted == line.mix.muted);
    FUZZ_CHECK(again.mix.volume == line.mix.volume && again.mix.music == line.mix.music &&
               again.mix.effects == line.mix.effects);
    return 0;
}
