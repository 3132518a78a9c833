/*
 * Collects the B records of a stream, stopping at the first record letter that is neither B nor C.
 */
#include "Game/ShapeRecordReader.h"

std::vector<ShapeRecord> readShapeRecords(std::istream& in) {
    std::vector<ShapeRecord> boxes;
    char csType = 0;
    while (in >> csType) {
        if (csType == 'B') {
            ShapeRecord box{};
            in.ignore(1);
            in >> box.x >> box.y >> box.width >> box.height >> box.id;
            if (in.fail()) {
                break;
            }
            in.ignore(1);
            boxes.push_back(box);
        } else if (csType == 'C') {
            // Parsed only to move past the record; nothing of it is kept.
            int x = 0, y = 0, radius = 0;
            unsigned id = 0;
            in.ignore(1);
            in >> x >> y >> radius >> id;
            if (in.fail()) {
                break;
            }
            in.ignore(1);
        } else {
            // Skips the character after the end marker, so the next reader starts beyond it.
            in.ignore(1);
            break;
        }
    }
    return boxes;
}
