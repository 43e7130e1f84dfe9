// A section of the unlit set: three reals in the order they are printed,
// and the tolerance test that pairs two sections.
#pragma once

namespace unlit {

struct Section {
    long double first = 0;
    long double second = 0;
    long double third = 0;
};

// The extended value nearest to 0.001; a difference equal to it is outside.
inline constexpr long double SectionTolerance = 0.001L;

// |a - b| < SectionTolerance, strictly.
bool nearlyEqual(long double a, long double b);

// The three numbers agree pairwise within the tolerance, in their order.
bool sectionsAgree(const Section& a, const Section& b);

}  // namespace unlit
