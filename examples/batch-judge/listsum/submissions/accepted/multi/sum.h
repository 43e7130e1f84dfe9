#pragma once

#include <numeric>
#include <vector>

inline long long sumOf(const std::vector<long long>& values) {
    return std::accumulate(values.begin(), values.end(), 0LL);
}
