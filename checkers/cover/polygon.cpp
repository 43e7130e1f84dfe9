#include "polygon.h"

namespace cover {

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
