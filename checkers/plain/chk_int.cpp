// Accepts an output holding the jury's integer, in any form of the syntax.
#include "checkbase/describe.h"
#include "checkcore/checkcore.h"

using namespace checkcore;

void runChecker() {
    describe::comparesTokens();
    std::int32_t expected = juryAnswer.readInt32();
    describe::number("jury's number", expected);
    std::int32_t printed = contestantOutput.readInt32();
    describe::number("contestant's number", printed);
    finish(expected == printed ? Accepted : WrongAnswer, {});
}
