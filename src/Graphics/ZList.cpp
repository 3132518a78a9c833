#include "Graphics/ZList.h"

namespace _GRAPHICS {

void ZList::reset(std::int32_t newMargin) {
    first = last = viewFirst = viewLast = 0;
    scrollX = 0;
    margin = newMargin;
    fitWindows(0);
}

void ZList::scroll(std::int32_t dx) {
    scrollX += dx;
    fitWindows(dx);
}

// Each bound moves one tile at a time until it meets its edge again. The visible bounds stop at
// first going back (">" rather than "!=", so tiles out of x order cannot run them past it).
void ZList::fitWindows(std::int32_t d) {
    if (tiles.empty()) {
        return;
    }
    const std::size_t end = tiles.size() - 1;
    if (d < 0) {
        while (first != 0 && xAt(first) >= windowLeft()) {
            --first;
        }
        while (last != 0 && xAt(last) >= windowRight()) {
            --last;
        }
        while (viewFirst > first && xAt(viewFirst) >= viewLeft()) {
            --viewFirst;
        }
        while (viewLast > first && xAt(viewLast) >= viewRight()) {
            --viewLast;
        }
    } else {
        while (first < end && xAt(first) <= windowLeft()) {
            ++first;
        }
        while (last < end && xAt(last) <= windowRight()) {
            ++last;
        }
        while (viewFirst < last && xAt(viewFirst) <= viewLeft()) {
            ++viewFirst;
        }
        while (viewLast < last && xAt(viewLast) <= viewRight()) {
            ++viewLast;
        }
    }
}

} // namespace _GRAPHICS
