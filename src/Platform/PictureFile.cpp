/*
 * Loads a PNG in stages: the whole file goes into memory, its signature and declared dimensions
 * are checked there, and only then does SDL_image decode it from the same buffer. Each failed
 * stage returns null, and the caller owns a returned surface.
 */
#include "Platform/PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>

#include "Platform/File.h"

namespace Platform {

namespace {

// Every PNG starts with its signature and then the IHDR chunk: length, "IHDR", width, height.
constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// 8 signature bytes, 4 of length, 4 of chunk type, then 4 each for width and height make 24.
constexpr std::size_t kHeaderBytes = 24;
// A picture file far larger than any of the pack's is not one of ours.
constexpr std::size_t kMaxFileBytes = static_cast<std::size_t>(64) << 20;

// Needs four bytes from at onwards. Going through unsigned char stops a byte such as 0x89 from
// being sign-extended over the higher ones.
std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

void refuse(const std::string& path, const std::string& why) {
    std::fprintf(stderr, "Skarnveil: picture \"%s\": %s; not loaded\n", path.c_str(), why.c_str());
}

} // namespace

SDL_Surface* loadPictureSurface(const std::string& path) {
    std::string bytes;
    if (const int error = readWholeFile(path, kMaxFileBytes, bytes); error != 0) {
        if (error == ENOENT) {
            return nullptr; // a missing picture is the caller's to tell
        }
        refuse(path, "cannot be read (" + openErrorText(error) + ")");
        return nullptr;
    }
    if (bytes.size() < kHeaderBytes ||
        bytes.compare(0, 8, reinterpret_cast<const char*>(kSignature), 8) != 0 ||
        bytes.compare(12, 4, "IHDR") != 0) {
        refuse(path, "not a PNG picture");
        return nullptr;
    }
    // The length check above covers these reads, which end at byte 23.
    const std::uint32_t width = bigEndian(bytes, 16);
    const std::uint32_t height = bigEndian(bytes, 20);
    // Compared unsigned, so a side of 0x80000000 counts as too large rather than negative.
    if (width == 0 || height == 0 || width > static_cast<std::uint32_t>(kMaxPictureSide) ||
        height > static_cast<std::uint32_t>(kMaxPictureSide)) {
        refuse(path, "declares " + std::to_string(width) + " x " + std::to_string(height) +
                         " pixels, at most " + std::to_string(kMaxPictureSide) + " x " +
                         std::to_string(kMaxPictureSide) + " are decoded");
        return nullptr;
    }
    // The stream reads straight from bytes without copying, so bytes must stay alive and unchanged
    // until decoding ends.
    SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (memory == nullptr) {
        refuse(path, "cannot be read (" + std::string(SDL_GetError()) + ")");
        return nullptr;
    }
    SDL_Surface* surface = IMG_LoadPNG_RW(memory);
    // IMG_LoadPNG_RW leaves the stream open, so it is closed here whether or not decoding worked.
    SDL_RWclose(memory);
    if (surface == nullptr) {
        refuse(path, "damaged (" + std::string(IMG_GetError()) + ")");
    }
    return surface;
}

} // namespace Platform
