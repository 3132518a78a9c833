/*
 * Parses item-type records into a list in file order. The file-name overload loads the file, runs
 * the stream overload on it, then checks whether reading ended on the closing "_" or on something
 * else.
 */
#include "Content/ItemTypesFileReader.h"

#include <limits>

#include "Content/ContentLimits.h"
#include "Content/ContentReport.h"

namespace {

// The picture's rectangle is (x, y, x + width, y + height); it must be representable.
bool sumFitsInt(int a, int b) {
    // Widened before adding: 2147483647 + 1 would overflow an int, but here it gives 2147483648
    // and is rejected.
    const long long sum = static_cast<long long>(a) + b;
    return sum >= std::numeric_limits<int>::min() && sum <= std::numeric_limits<int>::max();
}

} // namespace

std::vector<ItemTypeRecord> readItemTypes(std::istream& in) {
    std::vector<ItemTypeRecord> types;
    bool over = false;
    while (in.peek() != '_' && in.peek() != std::istream::traits_type::eof()) {
        ItemTypeRecord type{};
        in >> type.x >> type.y >> type.width >> type.height;
        in.ignore(2);
        in >> type.collisionType;
        // A record cut short or with an overflowing edge ends the list; the records before it are
        // kept.
        if (in.fail() || !sumFitsInt(type.x, type.width) || !sumFitsInt(type.y, type.height)) {
            break;
        }
        // Skips the line break, so that the next peek sees the first character of the following
        // line, which may be "_".
        in.ignore(1);
        if (types.size() < ContentLimits::kItemTypes) {
            types.push_back(type);
        } else {
            over = true;
        }
    }
    if (over) {
        ContentLimits::reportOverLimit("an item-type file", "item types",
                                       ContentLimits::kItemTypes);
    }
    return types;
}

std::vector<ItemTypeRecord> readItemTypes(const std::string& fileName) {
    std::istringstream in = readContentFile(fileName);
    if (!in) {
        return {};
    }
    std::vector<ItemTypeRecord> types = readItemTypes(in);
    // What follows the "_" that ends the records is not the game's.
    in.clear();
    if (in.peek() != '_') {
        reportContentLeftover(in, fileName, types.size(), "item types");
    }
    return types;
}
