// A level's .items file.
#include "FuzzInput.h"
#include "Content/ItemTypesFileReader.h"
#include "Graphics/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in = fuzzStream(data, size);
    for (const ItemTypeRecord& t : readItemTypes(in)) {
        // The picture of each type is a new image on the level sheet.
        const _GRAPHICS::Image image(t.x, t.y, t.x + t.width, t.y + t.height, nullptr);
        (void)image;
    }
    return 0;
}
