// The bounded reader and the checks of lists of values.
#include "checkcore/checkcore.h"

namespace checkcore {

std::int32_t CheckStream::readInt32In(const ShortString& what, std::int32_t low, std::int32_t high) {
    const std::int32_t value = readInt32();
    if (value < low || value > high) fault(WrongAnswer, checkbase::outOfRangeText(what, value, low, high));
    return value;
}

void requireDistinct(CheckStream& stream, std::span<const std::int32_t> values, const ShortString& what) {
    if (auto repeat = checkbase::firstRepeat(values)) {
        stream.fault(WrongAnswer, checkbase::valueFaultText(what, *repeat, values.size()));
    }
}

void requirePermutation(CheckStream& stream, std::span<const std::int32_t> values, const ShortString& what) {
    if (auto fault = checkbase::firstPermutationFault(values)) {
        stream.fault(WrongAnswer, checkbase::valueFaultText(what, *fault, values.size()));
    }
}

}  // namespace checkcore
