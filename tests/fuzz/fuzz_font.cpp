// The pixel font's metrics ("font.txt"), and text measured with what was read.
#include <string>

#include "FuzzInput.h"
#include "Graphics/PixelText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in = fuzzStream(data, size);
    _GRAPHICS::PixelText face;
    if (face.readMetrics(in)) {
        const std::string text(reinterpret_cast<const char*>(data), size);
        (void)face.width(text, 3);
        (void)face.height(3);
    }
    return 0;
}
