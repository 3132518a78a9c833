/*
 * Turns a decoded picture into a tightly packed ARGB array, converting whatever pixel format the
 * decoder chose and releasing both surfaces before returning.
 */
#include "Platform/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include "Platform/PictureFile.h"

namespace Platform {

bool loadPng(const std::string& path, PngPixels& out) {
    // Cleared first, so a failed load leaves no pixels from an earlier one.
    out = PngPixels{};
    SDL_Surface* loaded = loadPictureSurface(path);
    if (loaded == nullptr) {
        return false;
    }
    // Asked before the conversion, because ARGB8888 has an alpha channel whatever the source had.
    const bool alpha =
        SDL_ISPIXELFORMAT_ALPHA(loaded->format->format) || SDL_HasColorKey(loaded) == SDL_TRUE;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (argb == nullptr) {
        return false;
    }
    out.width = argb->w;
    out.height = argb->h;
    out.hasAlpha = alpha;
    out.argb.resize(static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h));
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // Rows are found by pitch, in bytes, since a surface may pad them; the output index uses
        // the width alone.
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                   static_cast<std::ptrdiff_t>(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            out.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(argb->w) +
                     static_cast<std::size_t>(x)] = row[x];
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return true;
}

} // namespace Platform
