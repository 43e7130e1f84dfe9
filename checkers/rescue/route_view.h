// What the describing build shows of a route: the test's points around the
// origin, the route as far as it was read, the move where the cost or the
// winding went wrong marked, and a table of the moves around it with their
// angles. In every other build these are empty.
#pragma once

#include <cstddef>
#include <cstdint>

#include "checkbase/describe.h"
#include "route_sums.h"

namespace rescue {

// The facts of a run the drawing needs, as the checker holds them.
struct RouteFacts {
    const MoveTable* moves = nullptr;
    std::int16_t pointCount = 0;
    std::int16_t requiredTurns = 0;
    std::int16_t startPoint = 0;
    long double claimedAmount = 0;
    // The sums as they stand, wherever they live now (the loop's registers
    // go to memory only when a run of the route ends).
    const RouteSums* sums = nullptr;
};

#ifdef CHECKERS_DESCRIBE
// Starts the drawing and registers what is worked out when the verdict
// falls; `facts` must live until then.
void describeRoute(const RouteFacts& facts);
// More points of the route, as they are read.
void noteRoutePoints(const std::int16_t* points, std::size_t count);
#else
inline void describeRoute(const RouteFacts&) {}
inline void noteRoutePoints(const std::int16_t*, std::size_t) {}
#endif

}  // namespace rescue
