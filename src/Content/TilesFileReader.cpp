/*
 * Turns records of position and size into rectangles held by their edges, so "10 20 32 16" becomes
 * 10, 20, 42, 36. The file overload runs the stream one, then reports on that same stream.
 */
#include "Content/TilesFileReader.h"

#include <limits>

#include "Content/ContentLimits.h"
#include "Content/ContentReport.h"

namespace {

// right = x + width must stay an int; a record that would overflow is unreadable.
bool sumFitsInt(int a, int b) {
    // Widened before adding, because int overflow is undefined: 2147483647 + 1 is computed
    // correctly here and refused.
    const long long sum = static_cast<long long>(a) + b;
    return sum >= std::numeric_limits<int>::min() && sum <= std::numeric_limits<int>::max();
}

} // namespace

std::vector<TileRect> readTilesFile(std::istream& in) {
    std::vector<TileRect> rects;
    bool over = false;
    for (;;) {
        int x = 0, y = 0, width = 0, height = 0;
        in >> x >> y >> width >> height;
        if (in.fail() || !sumFitsInt(x, width) || !sumFitsInt(y, height)) {
            break;
        }
        // May fail at the end of the data, but this record has already passed its check and is
        // still stored.
        in.ignore(1);
        // Records over the limit are still read and checked, so reading stops where the data does,
        // not at the limit.
        if (rects.size() < ContentLimits::kTileRecords) {
            rects.push_back({x, y, x + width, y + height});
        } else {
            over = true;
        }
    }
    if (over) {
        ContentLimits::reportOverLimit("a tile file", "tile records", ContentLimits::kTileRecords);
    }
    return rects;
}

std::vector<TileRect> readTilesFile(const std::string& fileName) {
    std::istringstream in = readContentFile(fileName);
    if (!in) {
        return {};
    }
    std::vector<TileRect> rects = readTilesFile(in);
    reportContentLeftover(in, fileName, rects.size(), "tile records");
    return rects;
}
