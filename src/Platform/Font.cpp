#include "Platform/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <utility>

namespace Platform {

Font::Font(_TTF_Font* native, int height, std::weak_ptr<const void> device)
    : native_(native), height_(height), device_(std::move(device)) {
    cache_.reserve(kCacheSize);
}

Font::~Font() {
    if (!device_.expired()) {
        for (CachedText& entry : cache_) {
            SDL_DestroyTexture(entry.texture);
        }
    }
    TTF_CloseFont(native_);
    // Balances the TTF_Init made when the font was opened (the library counts them).
    TTF_Quit();
}

} // namespace Platform
