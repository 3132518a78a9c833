#pragma once

// The game's sounds: every file of the sound catalogue, synthesised, and a check of a pack on disk.

#include <filesystem>
#include <string>
#include <vector>

namespace content::sound {

// Writes every catalogue file under gameDir/"Sound FX". The same sources give the same bytes.
// Throws std::runtime_error when a file cannot be written.
void writeSoundPack(const std::filesystem::path& gameDir);

// Reads every catalogue file back; one message per broken demand, each starting with the file's
// path relative to gameDir. Empty when the pack is good.
std::vector<std::string> checkSoundPack(const std::filesystem::path& gameDir);

} // namespace content::sound
