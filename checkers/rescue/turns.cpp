#include "turns.h"

#include <cmath>

namespace rescue {

long double polarAngle(long double x, long double y) { return std::atan2(y, x); }

long double signedTurn(long double a, long double b) {
    if (a < 0) a += TwoPi;
    if (b < 0) b += TwoPi;
    long double d = b - a;
    if (b - a > Pi) d = b - a - TwoPi;
    if (b - a < -Pi) d = b - a + TwoPi;
    return d;
}

bool turnsMatch(long double sweptAngle, std::int16_t requiredTurns) {
    long double turns = std::round(sweptAngle / TwoPi);
    // The bounds are whole numbers one beyond the 16-bit range at most.
    std::int32_t below = std::int32_t{requiredTurns} - 1;
    std::int32_t above = std::int32_t{requiredTurns} + 1;
    return static_cast<long double>(below) < turns && turns < static_cast<long double>(above);
}

}  // namespace rescue
