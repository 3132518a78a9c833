#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace content {

// Reads a pack back with the game's own readers and returns every broken demand, each as
// "file: record: what is wrong". An empty list means the pack is complete and playable as far
// as its data can tell.
// Also plays the levels' routes (Reachability.h), with the checkpoints of the level sources in
// contentDir (the checkout's own when empty).
std::vector<std::string> checkPack(const std::filesystem::path& gameDir,
                                   const std::filesystem::path& contentDir = {});

// The same without the sounds.
std::vector<std::string> checkGraphics(const std::filesystem::path& gameDir);

} // namespace content
