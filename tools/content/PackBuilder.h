#pragma once

#include <filesystem>
#include <string>

namespace content {

// The folder of hand-written content sources of this checkout.
std::filesystem::path defaultContentDir();

// Writes a complete content pack (Graphics/, Sound FX/, the icon) into gameDir from the sources
// in contentDir. Throws std::runtime_error with a clear message when a source is broken or a
// file cannot be written. The same sources always give the same bytes.
void buildPack(const std::filesystem::path& contentDir, const std::filesystem::path& gameDir);

// Everything but the sounds: the pictures, sprite definitions, item types, levels and the icon.
void buildGraphics(const std::filesystem::path& contentDir, const std::filesystem::path& gameDir);

} // namespace content
