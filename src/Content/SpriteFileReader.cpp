#include "Content/SpriteFileReader.h"

#include <limits>
#include <utility>

#include "Content/ContentLimits.h"
#include "Content/ContentReport.h"

namespace {

constexpr std::istream::int_type END = std::istream::traits_type::eof();

// The frame's image is (x, y, x + w, y + h); a frame whose edges overflow is unreadable.
bool sumFitsInt(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return sum >= std::numeric_limits<int>::min() && sum <= std::numeric_limits<int>::max();
}

// Frames up to the line ";" (then 2 characters are skipped) or the end of the data.
// What lay beyond the limits of a sprite file.
struct OverLimits {
    bool boxes = false;
    bool frames = false;
    bool animations = false;
};

SpriteAnimationRecord readAnimation(std::istream& in, OverLimits& over) {
    SpriteAnimationRecord frames;
    for (;;) {
        const std::istream::int_type next = in.peek();
        if (next == ';' || next == END) {
            break;
        }
        SpriteFrameRecord frame{};
        in >> frame.x >> frame.y >> frame.w >> frame.h >> frame.delay;
        if (in.fail() || !sumFitsInt(frame.x, frame.w) || !sumFitsInt(frame.y, frame.h)) {
            // Stop everything after this fault, even when only the edge check failed.
            in.setstate(std::ios::failbit);
            break;
        }
        frame.boxes = readShapeRecords(in, ContentLimits::kBoxesPerFrame, &over.boxes);
        if (frames.size() < ContentLimits::kFramesPerAnimation) {
            frames.push_back(std::move(frame));
        } else {
            over.frames = true;
        }
    }
    in.ignore(2);
    return frames;
}

// The animations of one definition, up to the line "_" (then 2 characters are skipped).
std::vector<SpriteAnimationRecord> readDefinition(std::istream& in, OverLimits& over) {
    std::vector<SpriteAnimationRecord> animations;
    for (;;) {
        const std::istream::int_type next = in.peek();
        if (next == '_' || next == END) {
            break;
        }
        SpriteAnimationRecord frames = readAnimation(in, over);
        // An animation cut short before its first whole frame is not one; a ";" line that
        // closes an animation of no frames is kept as the file gives it.
        if (frames.empty() && in.fail()) {
            break;
        }
        animations.push_back(std::move(frames));
    }
    in.ignore(2);
    return animations;
}

} // namespace

SpriteSlotRecords readSpriteFile(std::istream& in) {
    SpriteSlotRecords slots;
    OverLimits over;
    int slot = 0;
    while (in >> slot) {
        in.ignore(1);
        std::vector<SpriteAnimationRecord> animations = readDefinition(in, over);
        // A slot number outside 0-15 names no slot: its definition is read past and dropped.
        if (slot < 0 || static_cast<std::size_t>(slot) >= SPRITE_SLOT_COUNT) {
            continue;
        }
        auto& target = slots[static_cast<std::size_t>(slot)];
        for (SpriteAnimationRecord& animation : animations) {
            if (target.size() < ContentLimits::kAnimationsPerSlot) {
                target.push_back(std::move(animation));
            } else {
                over.animations = true;
            }
        }
    }
    if (over.boxes) {
        ContentLimits::reportOverLimit("a sprite file", "collision boxes in a frame",
                                       ContentLimits::kBoxesPerFrame);
    }
    if (over.frames) {
        ContentLimits::reportOverLimit("a sprite file", "frames in an animation",
                                       ContentLimits::kFramesPerAnimation);
    }
    if (over.animations) {
        ContentLimits::reportOverLimit("a sprite file", "animations in a slot",
                                       ContentLimits::kAnimationsPerSlot);
    }
    return slots;
}

SpriteSlotRecords readSpriteFile(const std::string& fileName) {
    std::istringstream in = readContentFile(fileName);
    if (!in) {
        return {};
    }
    SpriteSlotRecords slots = readSpriteFile(in);
    std::size_t animations = 0;
    for (const auto& slot : slots) {
        animations += slot.size();
    }
    reportContentLeftover(in, fileName, animations, "animations");
    return slots;
}
