#include "section.h"

namespace unlit {

bool nearlyEqual(long double a, long double b) {
    long double difference = a - b;
    if (difference < 0) difference = -difference;
    return difference < SectionTolerance;
}

bool sectionsAgree(const Section& a, const Section& b) {
    return nearlyEqual(a.first, b.first) && nearlyEqual(a.second, b.second) && nearlyEqual(a.third, b.third);
}

}  // namespace unlit
