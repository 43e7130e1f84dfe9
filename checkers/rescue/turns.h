// Directions of points seen from the origin and the signed angle a route
// sweeps around it, in extended precision.
#pragma once

#include <cstdint>
#include <limits>

namespace rescue {

static_assert(std::numeric_limits<long double>::digits == 64, "reals are 80-bit extended values");

// The extended values nearest to pi and 2 pi.
inline constexpr long double Pi = 3.14159265358979323846264338327950288L;
inline constexpr long double TwoPi = 6.28318530717958647692528676655900577L;

// The direction of the point (x, y) from the origin, in [-pi, pi].
long double polarAngle(long double x, long double y);

// The signed angle from direction a to direction b, in [-pi, pi]; a turn of
// exactly half a circle keeps its sign, taken after both directions are
// moved into [0, 2 pi).
long double signedTurn(long double a, long double b);

// Whether the swept angle, in whole turns, lies strictly between
// requiredTurns - 1 and requiredTurns + 1. The angle of a closed route is a
// whole number of turns up to rounding, so it is rounded to the nearest
// whole turn first: a route one turn off is refused whichever way its
// rounding went.
bool turnsMatch(long double sweptAngle, std::int16_t requiredTurns);

}  // namespace rescue
