/*
 * Reads the box and circle records shared by level and sprite files. The overload with a limit
 * does the parsing and only raises a flag when boxes are dropped; the level overload calls it with
 * the level's limit and turns that flag into a message.
 */
#include "Content/ShapeRecordReader.h"

#include "Content/ContentLimits.h"

std::vector<ShapeRecord> readShapeRecords(std::istream& in) {
    bool over = false;
    std::vector<ShapeRecord> boxes = readShapeRecords(in, ContentLimits::kBoxesPerLevel, &over);
    if (over) {
        ContentLimits::reportOverLimit("a level file", "collision boxes",
                                       ContentLimits::kBoxesPerLevel);
    }
    return boxes;
}

std::vector<ShapeRecord> readShapeRecords(std::istream& in, std::size_t maxBoxes, bool* overLimit) {
    std::vector<ShapeRecord> boxes;
    char csType = 0;
    // Extracting a char skips white space, so line breaks before a shape's letter do not matter.
    while (in >> csType) {
        if (csType == 'B') {
            ShapeRecord box{};
            in.ignore(1);
            in >> box.x >> box.y >> box.width >> box.height >> box.id;
            if (in.fail()) {
                break;
            }
            in.ignore(1);
            if (boxes.size() < maxBoxes) {
                boxes.push_back(box);
            } else if (overLimit != nullptr) {
                *overLimit = true;
            }
        } else if (csType == 'C') {
            // The values must still be read, or the circle's numbers would be taken for the next
            // shape letter and end the list.
            int x = 0, y = 0, radius = 0;
            unsigned id = 0;
            in.ignore(1);
            in >> x >> y >> radius >> id;
            if (in.fail()) {
                break;
            }
            in.ignore(1);
        } else {
            // The ending character is already consumed; this skips its line break, so that the
            // caller's next peek sees the following line.
            in.ignore(1);
            break;
        }
    }
    return boxes;
}
