#pragma once

#include <filesystem>
#include <string>
#include <unistd.h>

// A file of this fuzzer's own (one folder a process), in memory-backed storage when there is
// some, so that the flush before a table's rename costs nothing.
inline std::string fuzzScratchFile(const std::string& fuzzer, const std::string& fileName) {
    namespace fs = std::filesystem;
    const fs::path base =
        fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    const fs::path dir = base / ("skarnveil-fuzz-" + fuzzer + "-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return (dir / fileName).string();
}
