#include "Graphics/Renderer.h"

#include "Platform/Font.h"
#include "Platform/Renderer.h"
#include "Platform/Texture.h"

namespace {
constexpr int kFontHeight = 22;
constexpr const char* kFontFile = "LiberationSans-Regular.ttf";
constexpr int kOutOfMemory = static_cast<int>(0x8007000Eu);
constexpr int kFileNotFound = static_cast<int>(0x80070002u);
} // namespace

Renderer::Renderer() = default;
Renderer::~Renderer() {
    release();
}

void Renderer::init(Platform::Window& window) {
    device_ = Platform::Renderer::create(window);
    if (!device_) {
        status_ = kOutOfMemory;
        return;
    }
    status_ = 0;
    font_ = device_->openFont(kFontFile, kFontHeight);
}

void Renderer::release() {
    font_.reset();
    device_.reset();
}

int Renderer::loadTexture(_GRAPHICS::TextureVariable& slot, const std::string& fileName, int width,
                          int height) {
    slot.reset();
    if (!device_) {
        return kOutOfMemory;
    }
    slot = device_->loadTexture(fileName, width, height == 0 ? width : height);
    return slot ? 0 : kFileNotFound;
}

void Renderer::beginFrame() {
    if (device_) {
        device_->beginFrame();
    }
}

void Renderer::beginSprites() {
    if (device_) {
        device_->beginBatch();
    }
}

void Renderer::endSprites() {
    if (device_) {
        device_->endBatch();
    }
}

void Renderer::endFrame() {
    if (device_) {
        device_->endFrame();
    }
}
