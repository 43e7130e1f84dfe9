#include "polygon.h"

namespace cover {

bool formsSide(int cornerCount, int from, int to) {
    return to + 1 == from || from + 1 == to || (from == 1 && to == cornerCount) ||
           (from == cornerCount && to == 1);
}

void flipOver(CornerTable& corners, int cornerCount, std::int32_t sumX, std::int32_t sumY) {
    for (int i = 1; i <= cornerCount; ++i) {
        corners[i].x = wrappingDifference(sumX, corners[i].x);
        corners[i].y = wrappingDifference(sumY, corners[i].y);
    }
}

bool pointCovered(CornerTable& corners, int cornerCount, LongPoint target) {
    // The first side is the closing one, from vertex n to vertex 1.
    corners[0] = corners[cornerCount];
    bool positive = false;
    bool negative = false;
    for (int i = 0; i < cornerCount; ++i) {
        const LongPoint& from = corners[i];
        const LongPoint& to = corners[i + 1];
        std::int32_t c = crossProduct(wrappingDifference(to.x, from.x), wrappingDifference(to.y, from.y),
                                      wrappingDifference(target.x, from.x), wrappingDifference(target.y, from.y));
        if (c > 0) positive = true;
        if (c < 0) negative = true;
    }
    return !(positive && negative);
}

}  // namespace cover
