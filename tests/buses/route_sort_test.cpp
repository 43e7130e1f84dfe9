// The order on routes and the quicksort, called directly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "route_sort.h"

using buses::RouteEntry;
using buses::routeLess;
using buses::sortRoutes;

namespace {

using Pairs = std::vector<std::pair<int, int>>;

// Entries 1..n hold the pairs; entry 0 is a marker the sort must not move.
std::vector<RouteEntry> tableOf(const Pairs& pairs) {
    std::vector<RouteEntry> table{{-7, -7}};
    for (auto [first, second] : pairs)
        table.push_back({static_cast<std::int16_t>(first), static_cast<std::int16_t>(second)});
    return table;
}

Pairs pairsOf(const std::vector<RouteEntry>& table) {
    Pairs pairs;
    for (std::size_t i = 1; i < table.size(); ++i) pairs.emplace_back(table[i].first, table[i].second);
    return pairs;
}

// Sorts entries 1..n and compares with the lexicographic order of the pairs.
void expectSorted(const Pairs& pairs) {
    std::vector<RouteEntry> table = tableOf(pairs);
    sortRoutes(table, 1, static_cast<int>(pairs.size()));
    Pairs expected = pairs;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(pairsOf(table), expected);
    EXPECT_EQ(table[0].first, -7);
    EXPECT_EQ(table[0].second, -7);
}

TEST(RouteLess, OrdersByFirstThenSecondSigned) {
    EXPECT_TRUE(routeLess({1, 9}, {2, 0}));
    EXPECT_FALSE(routeLess({2, 0}, {1, 9}));
    EXPECT_TRUE(routeLess({1, 2}, {1, 3}));
    EXPECT_FALSE(routeLess({1, 3}, {1, 2}));
    EXPECT_FALSE(routeLess({4, 4}, {4, 4}));
    EXPECT_TRUE(routeLess({-32768, 0}, {32767, 0}));
    EXPECT_TRUE(routeLess({0, -1}, {0, 1}));
    EXPECT_TRUE(routeLess({-1, 32767}, {0, -32768}));
}

TEST(SortRoutes, SortsSmallAndSpecialTables) {
    SCOPED_TRACE("empty");
    expectSorted({});
    expectSorted({{5, 5}});
    expectSorted({{2, 1}, {1, 2}});
    expectSorted({{1, 2}, {2, 1}});
    expectSorted({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}});
    expectSorted({{6, 6}, {5, 5}, {4, 4}, {3, 3}, {2, 2}, {1, 1}});
    expectSorted({{3, 3}, {3, 3}, {3, 3}, {3, 3}, {3, 3}});
    expectSorted({{5, 10}, {1, 1}, {5, 10}, {5, 9}, {5, 10}, {1, 1}});
    expectSorted({{0, 0}, {-1, 5}, {32767, -32768}, {-32768, 32767}, {-1, -5}, {0, -1}});
    expectSorted({{1, 3}, {1, 2}, {1, 1}, {0, 9}, {2, 0}});
}

TEST(SortRoutes, SortsFullTablesOfManyShapes) {
    std::uint32_t seed = 12345;
    auto next = [&seed](std::uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % range);
    };
    for (int n : {3, 7, 16, 100, 299, 300}) {
        SCOPED_TRACE(n);
        Pairs ascending, descending, organ, fewValues, wide;
        for (int k = 0; k < n; ++k) {
            ascending.emplace_back(k / 3, k % 3);
            descending.emplace_back(n - k, -k);
            organ.emplace_back(k < n / 2 ? k : n - k, 0);
            fewValues.emplace_back(next(3) - 1, next(2));
            wide.emplace_back(next(65536) - 32768, next(65536) - 32768);
        }
        expectSorted(ascending);
        expectSorted(descending);
        expectSorted(organ);
        expectSorted(fewValues);
        expectSorted(wide);
    }
}

TEST(SortRoutes, TouchesOnlyTheGivenRange) {
    std::vector<RouteEntry> table = tableOf({{9, 9}, {4, 0}, {3, 0}, {2, 0}, {1, 1}, {0, 0}});
    sortRoutes(table, 2, 5);
    EXPECT_EQ(pairsOf(table), (Pairs{{9, 9}, {1, 1}, {2, 0}, {3, 0}, {4, 0}, {0, 0}}));
}

TEST(SortRoutes, AnEmptyRangeReadsNothing) {
    // The range 1..0 of a table that has only entry 0: nothing is touched.
    std::vector<RouteEntry> table = tableOf({});
    sortRoutes(table, 1, 0);
    EXPECT_EQ(table[0].first, -7);
    sortRoutes(std::span<RouteEntry>(), 1, 0);
}

}  // namespace
