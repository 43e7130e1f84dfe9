// A real within 10^-6 absolute or 10^-4 relative of the jury's, judged with
// the library's CP866 texts. An output that begins with "?" gets no verdict.
#include "checkcore/checkcore.h"

using namespace checkcore;

void runChecker() {
    const long double expected = juryAnswer.readReal();
    contestantOutput.skipChars(BlankChars);
    if (!contestantOutput.atEnd() && contestantOutput.current == '?') return;
    const long double given = contestantOutput.readReal();
    if (!withinTolerance(expected, given, 1e-6L, 1e-4L)) {
        finish(WrongAnswer, "Ожидалось "_cp866 + realText(expected, 3) + ", выведено "_cp866 + realText(given, 3));
    }
    finish(Accepted, {});
}
