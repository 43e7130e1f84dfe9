// Accepts an output whose first two lines equal the jury's, byte for byte.
#include "checkbase/describe.h"
#include "checkcore/checkcore.h"

using namespace checkcore;

void runChecker() {
    describe::comparesTokens();
    for (int line = 0; line < 2; ++line) {
        ShortString expected = juryAnswer.readLine();
        ShortString printed = contestantOutput.readLine();
        describe::row("lines", expected.view(), printed.view(), expected == printed);
        if (expected != printed) finish(WrongAnswer, {});
    }
    finish(Accepted, {});
}
