#include "route_sort.h"

#include <utility>

namespace buses {

bool routeLess(const RouteEntry& x, const RouteEntry& y) {
    return x.first < y.first || (x.first == y.first && x.second < y.second);
}

// A recursive quicksort around the middle entry. The two scans stop at the
// pivot or at an entry swapped past it, so they never leave low..high.
void sortRoutes(std::span<RouteEntry> table, int low, int high) {
    // An empty range has no middle entry to take as pivot.
    if (low >= high) return;
    int i = low;
    int j = high;
    RouteEntry pivot = table[static_cast<std::size_t>((low + high) / 2)];
    do {
        while (routeLess(table[static_cast<std::size_t>(i)], pivot)) ++i;
        while (routeLess(pivot, table[static_cast<std::size_t>(j)])) --j;
        if (i <= j) {
            std::swap(table[static_cast<std::size_t>(i)], table[static_cast<std::size_t>(j)]);
            ++i;
            --j;
        }
    } while (i <= j);
    if (i < high) sortRoutes(table, i, high);
    if (low < j) sortRoutes(table, low, j);
}

}  // namespace buses
