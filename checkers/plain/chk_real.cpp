// Accepts an output holding a real within 1e-6 of the jury's (absolute).
#include "checkbase/describe.h"
#include "checkcore/checkcore.h"

using namespace checkcore;

namespace {
constexpr long double RealTolerance = 0.000001L;  // the extended value nearest 10^-6
}

void runChecker() {
    describe::comparesTokens();
    long double expected = juryAnswer.readReal();
    describe::number("jury's number", expected);
    long double printed = contestantOutput.readReal();
    describe::number("contestant's number", printed);
    long double difference = expected - printed;
    if (difference < 0) difference = -difference;
    describe::number("difference", difference);
    describe::number("tolerance", RealTolerance);
    finish(withinTolerance(expected, printed, RealTolerance) ? Accepted : WrongAnswer, {});
}
