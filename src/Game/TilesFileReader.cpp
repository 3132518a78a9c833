/*
 * Reads tile records of four integers (x, y, width, height) into edge rectangles, up to the first
 * one that does not parse or whose right or bottom edge would overflow; the records before it are
 * kept.
 */
#include "Game/TilesFileReader.h"

#include <fstream>
#include <limits>

#include "Game/ContentReport.h"

namespace {

// right = x + width must stay an int; a record that would overflow is unreadable.
bool sumFitsInt(int a, int b) {
    // Widened before adding: 2147483647 + 1 becomes 2147483648 here and is refused, where an int
    // sum would be undefined.
    const long long sum = static_cast<long long>(a) + b;
    return sum >= std::numeric_limits<int>::min() && sum <= std::numeric_limits<int>::max();
}

} // namespace

std::vector<TileRect> readTilesFile(std::istream& in) {
    std::vector<TileRect> rects;
    for (;;) {
        int x = 0, y = 0, width = 0, height = 0;
        in >> x >> y >> width >> height;
        if (in.fail() || !sumFitsInt(x, width) || !sumFitsInt(y, height)) {
            break;
        }
        in.ignore(1);
        rects.push_back({x, y, x + width, y + height});
    }
    return rects;
}

std::vector<TileRect> readTilesFile(const std::string& fileName) {
    std::ifstream in(fileName);
    if (!contentFileOpened(in, fileName)) {
        return {};
    }
    std::vector<TileRect> rects = readTilesFile(in);
    reportContentLeftover(in, fileName, rects.size(), "tile records");
    return rects;
}
