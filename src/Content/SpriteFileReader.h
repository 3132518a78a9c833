#pragma once

#include <array>
#include <cstddef>
#include <istream>
#include <string>
#include <vector>

#include "Content/ShapeRecordReader.h"

// One collision box of a frame, relative to the sprite's position, with its collision type id.
using SpriteBoxRecord = ShapeRecord;

// One frame: source rectangle (x, y, x + w, y + h) on the sprite sheet, display time in
// milliseconds, and the frame's collision boxes.
struct SpriteFrameRecord {
    int x;
    int y;
    int w;
    int h;
    float delay;
    std::vector<SpriteBoxRecord> boxes;

    bool operator==(const SpriteFrameRecord&) const = default;
};

using SpriteAnimationRecord = std::vector<SpriteFrameRecord>;

constexpr std::size_t SPRITE_SLOT_COUNT = 16;

// The animations of each of the sixteen definition slots, in file order.
using SpriteSlotRecords = std::array<std::vector<SpriteAnimationRecord>, SPRITE_SLOT_COUNT>;

// Reads definitions until the end of the data or the first slot number that cannot be read.
// A definition whose slot number lies outside 0-15 is read past and stored nowhere. A slot
// named twice collects the animations of both definitions, in file order. On a fault reading
// stops, keeping what was read whole before it.
SpriteSlotRecords readSpriteFile(std::istream& in);

// A missing or unreadable file gives sixteen empty slots.
SpriteSlotRecords readSpriteFile(const std::string& fileName);
