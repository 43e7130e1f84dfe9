// Accepts an output whose first two lines equal the jury's, byte for byte.
#include "checkcore/checkcore.h"

using namespace checkcore;

void runChecker() {
    for (int line = 0; line < 2; ++line) {
        ShortString expected = juryAnswer.readLine();
        ShortString printed = contestantOutput.readLine();
        if (expected != printed) finish(WrongAnswer, {});
    }
    finish(Accepted, {});
}
