// Accepts an output holding the jury's integer, in any form of the syntax.
#include "checkcore/checkcore.h"

using namespace checkcore;

void runChecker() {
    std::int32_t expected = juryAnswer.readInt32();
    std::int32_t printed = contestantOutput.readInt32();
    finish(expected == printed ? Accepted : WrongAnswer, {});
}
