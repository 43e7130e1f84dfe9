// Accepts an output holding a real within 1e-6 of the jury's (absolute).
#include "checkcore/checkcore.h"

using namespace checkcore;

namespace {
constexpr long double RealTolerance = 0.000001L;  // the extended value nearest 10^-6
}

void runChecker() {
    long double expected = juryAnswer.readReal();
    long double printed = contestantOutput.readReal();
    long double difference = expected - printed;
    if (difference < 0) difference = -difference;
    finish(difference < RealTolerance ? Accepted : WrongAnswer, {});
}
