// What a problem setter's checker checks again and again, for both
// dialects: a value within a range, values all distinct, a permutation of
// 1..n, a real within a tolerance, and the texts that say what failed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "checkbase/short_string.h"

namespace checkbase {

// Where a list of values breaks its rule, by positions counted from 1: the
// value at `position` is out of range (`earlier` is 0), or repeats the one
// at `earlier`.
struct ValueFault {
    std::size_t position = 0;
    std::size_t earlier = 0;
    std::int32_t value = 0;
};

// The first value (in the list's order) that repeats an earlier one.
std::optional<ValueFault> firstRepeat(std::span<const std::int32_t> values);
// The first value that is outside 1..n (n the list's length) or repeats an
// earlier one: none when the list is a permutation of 1..n.
std::optional<ValueFault> firstPermutationFault(std::span<const std::int32_t> values);

// "<what>: <value> is not in <low>..<high>" in the texts chosen.
ShortString outOfRangeText(const ShortString& what, std::int64_t value, std::int64_t low, std::int64_t high);
// The text of a fault of firstRepeat or firstPermutationFault, each value
// named "<what> <position>": "vertex 7: 0 is not in 1..6", "vertex 5: 3, the
// same as vertex 2".
ShortString valueFaultText(const ShortString& what, const ValueFault& fault, std::size_t count);

// Whether `given` is within a tolerance of `expected`: strictly closer than
// `absolute`, or strictly closer than `relative` times |expected|. With
// relative 0 it is the plain absolute test.
constexpr bool withinTolerance(long double expected, long double given, long double absolute,
                               long double relative = 0) {
    const long double difference = expected > given ? expected - given : given - expected;
    const long double magnitude = expected < 0 ? -expected : expected;
    return difference < absolute || difference < relative * magnitude;
}

// A real as text for a comment: `decimals` digits after the point (0..30),
// in exponent form from 1e15 on; "nan", "inf" and "-inf" as they are.
ShortString realText(long double value, int decimals = 6);

}  // namespace checkbase
