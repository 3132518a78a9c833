// The sprite definition file, turned into images and boxes as the game's slots hold them.
#include "FuzzInput.h"
#include "Content/SpriteFileReader.h"
#include "Graphics/Image.h"
#include "Physics/BoundingBox.h"

// Nothing is checked on the records themselves, so a finding here is a crash or sanitizer report
// from the reader or the constructors.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in = fuzzStream(data, size);
    const SpriteSlotRecords slots = readSpriteFile(in);
    for (const auto& animations : slots) {
        for (const SpriteAnimationRecord& frames : animations) {
            for (const SpriteFrameRecord& f : frames) {
                // The record holds a size but the image takes edges: x 10 with w 16 gives a right
                // edge of 26.
                const _GRAPHICS::Image image(f.x, f.y, f.x + f.w, f.y + f.h, nullptr);
                (void)image;
                for (const SpriteBoxRecord& b : f.boxes) {
                    // Unlike the image, the box takes its width and height as read.
                    const _PHYSICS::BoundingBox box(b.id, b.x, b.y, b.width, b.height);
                    (void)box;
                }
            }
        }
    }
    return 0;
}
