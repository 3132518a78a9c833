// A .tiles file: the level tile sheets and the HUD.
#include "FuzzInput.h"
#include "Content/TilesFileReader.h"
#include "Graphics/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in = fuzzStream(data, size);
    for (const TileRect& r : readTilesFile(in)) {
        // Each rectangle becomes an image, whose size is taken from its edges.
        const _GRAPHICS::Image image(r.left, r.top, r.right, r.bottom, nullptr);
        (void)image;
    }
    return 0;
}
