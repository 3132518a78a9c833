#pragma once

#include <string>

struct SDL_Surface; // only the platform layer sees inside

namespace Platform {

// The largest picture the game decodes, each side: far above the pack's largest sheet (1600),
// and a 4096 x 4096 picture already takes 64 MB once decoded.
inline constexpr int kMaxPictureSide = 4096;

// Decodes a PNG file, or null. The file is read without blocking (only a regular file) and its
// declared size is checked before any pixel is decoded, since a file of a few hundred bytes may
// declare gigabytes of pixels. Every refusal but a missing file is told on standard error with the
// reason.
SDL_Surface* loadPictureSurface(const std::string& path);

} // namespace Platform
