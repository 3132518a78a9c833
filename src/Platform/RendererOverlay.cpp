// Drawing over a finished frame: the pause screen dims the last picture of play.
#include <SDL.h>
#include <SDL_ttf.h>

#include "Platform/Renderer.h"

namespace Platform {

// The frame texture becomes the target again without a clear, so the last picture stays
// underneath; inFrame_ is what lets fillRect draw.
void Renderer::continueFrame() {
    SDL_SetRenderTarget(native_, frame_);
    inFrame_ = true;
}

void Renderer::fillRect(int x, int y, int width, int height, std::uint32_t argb) {
    if (!inFrame_ || width <= 0 || height <= 0) {
        return;
    }
    SDL_SetRenderDrawBlendMode(native_, SDL_BLENDMODE_BLEND);
    // Alpha is the top byte: 0x80000000 is black at alpha 128, which leaves about half the
    // picture's brightness.
    SDL_SetRenderDrawColor(native_, (argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF,
                           argb >> 24);
    const SDL_Rect rect{x, y, width, height};
    SDL_RenderFillRect(native_, &rect);
    // The blend mode is renderer-wide state and would otherwise carry over to later fills.
    SDL_SetRenderDrawBlendMode(native_, SDL_BLENDMODE_NONE);
}

int Renderer::textWidth(const Font& font, const std::string& text) const {
    int width = 0, height = 0;
    if (text.empty() || TTF_SizeUTF8(font.native_, text.c_str(), &width, &height) != 0) {
        return 0;
    }
    return width;
}

} // namespace Platform
