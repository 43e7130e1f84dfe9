// Totals of seaweed are compared with one tolerance, strictly.
#pragma once

namespace rescue {

// The extended value nearest to 0.01.
inline constexpr long double AmountTolerance = 0.01L;

// Whether `value` lies less than the tolerance above `reference` (anything
// below it will do); a difference equal to the tolerance is too much.
constexpr bool withinToleranceAbove(long double value, long double reference) {
    return value - reference < AmountTolerance;
}

}  // namespace rescue
