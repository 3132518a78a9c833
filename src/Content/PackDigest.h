#pragma once

#include <string>

// A digest of the content pack in the folder `root` (empty: the working directory): every
// regular file under "Graphics" and "Sound FX", its path and its bytes, in path order. A
// recording names it, so that a replay on other content says so instead of drifting. Sixteen
// hexadecimal digits; the player's own files in the folder (scores, runs, screenshots) are not
// part of it.
std::string packDigest(const std::string& root = std::string());
