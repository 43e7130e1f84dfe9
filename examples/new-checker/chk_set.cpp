// Accepts an output that names every integer of the jury's set once, in any
// order. The jury's answer is the count n, then the n distinct integers; the
// output holds n integers; the test's input is not read.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "checkcore/checkcore.h"

using namespace checkcore;

namespace {

constexpr std::int32_t MaxCount = 100000;

// The checker's own texts, in the language of the library's texts it is
// built with (TEXTS english defines ANSWER_CHECKERS_TEXTS_ENGLISH).
#if defined(ANSWER_CHECKERS_TEXTS_ENGLISH)
constexpr ShortString NumberWord = "Number "_cp866;
constexpr ShortString NotInTheSet = " is not in the jury's set"_cp866;
constexpr ShortString NamedTwice = " is named twice"_cp866;
#else
constexpr ShortString NumberWord = "Число "_cp866;
constexpr ShortString NotInTheSet = " не из множества жюри"_cp866;
constexpr ShortString NamedTwice = " названо дважды"_cp866;
#endif

// The jury's set, sorted; named[i] tells whether the output named jurySet[i].
std::int32_t jurySet[MaxCount];
bool named[MaxCount];

}  // namespace

void runChecker() {
    // The jury's answer first, whole: a fault in it is a fail (naming the
    // file) whatever the output holds.
    const std::int32_t count = juryAnswer.readInt32();
    if (count < 0 || count > MaxCount) faultyTest();
    for (std::int32_t i = 0; i < count; ++i) jurySet[i] = juryAnswer.readInt32();
    std::sort(jurySet, jurySet + count);
    if (std::adjacent_find(jurySet, jurySet + count) != jurySet + count) faultyTest();

    // Too few numbers, or a token that is no integer, is the reader's
    // presentation error; more than blanks after the n-th number is finish's.
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t value = contestantOutput.readInt32();
        const std::int32_t* at = std::lower_bound(jurySet, jurySet + count, value);
        if (at == jurySet + count || *at != value) {
            finish(WrongAnswer, NumberWord + decimalText(value) + NotInTheSet);
        }
        bool& seen = named[at - jurySet];
        if (seen) finish(WrongAnswer, NumberWord + decimalText(value) + NamedTwice);
        seen = true;
    }
    finish(Accepted, {});
}
