// A .level file read section by section as the level load does: header, four tile layers,
// collision geometry, item placements, spawn points, all from one stream.
#include "FuzzInput.h"
#include "Content/LevelFileReader.h"
#include "Physics/BoundingBox.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The level's image list: the blank image and a few tiles, as a small .tiles file gives.
    constexpr std::size_t IMAGE_COUNT = 8;
    std::istringstream in = fuzzStream(data, size);
    readLevelHeader(in);
    for (int layer = 0; layer < 4; ++layer) {
        for (const TilePlacement& tile : readTileLayer(in, IMAGE_COUNT)) {
            FUZZ_CHECK(tile.tn >= 0 && static_cast<std::size_t>(tile.tn) < IMAGE_COUNT);
        }
    }
    std::vector<_PHYSICS::BoundingBox> boxes;
    for (const ShapeRecord& box : readShapeRecords(in)) {
        boxes.emplace_back(box.id, box.x, box.y, box.width, box.height);
    }
    readItemPlacements(in);
    readSpawnRecords(in);
    return 0;
}
