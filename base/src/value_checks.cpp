// MinGW's printf of a long double is its own only when asked for; elsewhere
// this changes nothing.
#if defined(__MINGW32__) && !defined(__USE_MINGW_ANSI_STDIO)
#define __USE_MINGW_ANSI_STDIO 1  // NOLINT: the C library's own switch
#endif
#include "checkbase/value_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "checkbase/library_texts.h"

namespace checkbase {

std::optional<ValueFault> firstRepeat(std::span<const std::int32_t> values) {
    // Positions sorted by value, then by position: in each run of one value
    // the second position is where it was repeated first.
    std::vector<std::pair<std::int32_t, std::size_t>> sorted;
    sorted.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) sorted.emplace_back(values[i], i + 1);
    std::sort(sorted.begin(), sorted.end());
    std::optional<ValueFault> found;
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        if (sorted[i].first != sorted[i - 1].first) continue;
        if (i >= 2 && sorted[i - 2].first == sorted[i].first) continue;  // not the run's second
        if (!found || sorted[i].second < found->position) {
            found = ValueFault{.position = sorted[i].second, .earlier = sorted[i - 1].second, .value = sorted[i].first};
        }
    }
    return found;
}

std::optional<ValueFault> firstPermutationFault(std::span<const std::int32_t> values) {
    std::vector<std::size_t> seenAt(values.size() + 1, 0);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::int32_t value = values[i];
        if (value < 1 || static_cast<std::size_t>(value) > values.size()) {
            return ValueFault{.position = i + 1, .earlier = 0, .value = value};
        }
        std::size_t& seen = seenAt[static_cast<std::size_t>(value)];
        if (seen != 0) return ValueFault{.position = i + 1, .earlier = seen, .value = value};
        seen = i + 1;
    }
    return std::nullopt;
}

ShortString outOfRangeText(const ShortString& what, std::int64_t value, std::int64_t low, std::int64_t high) {
    return what + ": " + decimalText(value) + texts().notInRange + decimalText(low) + ".." + decimalText(high);
}

ShortString valueFaultText(const ShortString& what, const ValueFault& fault, std::size_t count) {
    const ShortString item = what + " " + decimalText(static_cast<std::int64_t>(fault.position));
    if (fault.earlier == 0) return outOfRangeText(item, fault.value, 1, static_cast<std::int64_t>(count));
    return item + ": " + decimalText(fault.value) + texts().sameAs + what + " " +
           decimalText(static_cast<std::int64_t>(fault.earlier));
}

ShortString realText(long double value, int decimals) {
    decimals = std::clamp(decimals, 0, 30);
    char text[96];
    const bool large = std::isfinite(value) && std::fabs(value) >= 1e15L;
    const int length = std::snprintf(text, sizeof text, large ? "%.*Le" : "%.*Lf", decimals, value);
    const std::size_t kept = length > 0 ? std::min(static_cast<std::size_t>(length), sizeof text - 1) : 0;
    return ShortString(std::string_view(text, kept));
}

}  // namespace checkbase
