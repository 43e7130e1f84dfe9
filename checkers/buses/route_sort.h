// A bus route as printed (two 16-bit numbers in the order of the file), the
// order on routes and the in-place sort of a table of them.
#pragma once

#include <cstdint>
#include <span>

namespace buses {

struct RouteEntry {
    std::int16_t first = 0;
    std::int16_t second = 0;
};

// By first, then by second; signed comparisons.
bool routeLess(const RouteEntry& x, const RouteEntry& y);

// Sorts table[low..high] in place into ascending routeLess order; indices
// are positions in the span, and both must lie inside it when low < high.
// An empty or one-entry range is left as it is.
void sortRoutes(std::span<RouteEntry> table, int low, int high);

}  // namespace buses
