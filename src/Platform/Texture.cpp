#include "Platform/Texture.h"

#include <SDL.h>

#include <utility>

namespace Platform {

Texture::Texture(SDL_Texture* native, int width, int height, int nativeWidth, int nativeHeight,
                 std::weak_ptr<const void> device)
    : native_(native), width_(width), height_(height), nativeWidth_(nativeWidth),
      nativeHeight_(nativeHeight), device_(std::move(device)) {}

Texture::~Texture() {
    // A destroyed renderer has already freed every texture it made.
    if (!device_.expired()) {
        SDL_DestroyTexture(native_);
    }
}

} // namespace Platform
