#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace content {

// The sound catalogue is synthesised by its own part of the tool. TODO: until that part is
// merged these write nothing and report nothing; the pack then has no "Sound FX" files.
void writeSoundPackIfAvailable(const std::filesystem::path& gameDir);
std::vector<std::string> checkSoundPackIfAvailable(const std::filesystem::path& gameDir);

} // namespace content
