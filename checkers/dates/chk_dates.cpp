// Date phrases: every line of the test input is a Russian date phrase, and
// line i of the output must equal the line the checker works out for phrase
// i, apart from blanks, letter case and leading zeros. The jury's answer
// holds only the number of phrases.
#include "checkbase/describe.h"
#include "checkcore/checkcore.h"
#include "date_text.h"
#include "phrases.h"

using namespace checkcore;

void runChecker() {
    const std::int32_t phraseCount = juryAnswer.readInt16();
    juryAnswer.skipChars(BlankChars);
    describe::columns("phrases", {"phrase (line of the input)"});
    for (std::int32_t i = 1; i <= phraseCount; ++i) {
        // The contestant's line is read before the phrase.
        const ShortString line = contestantOutput.readLine();
        ShortString phrase;
        const ShortString expected = dates::expectedAnswer(describe::Enabled ? &phrase : nullptr);
        const bool same = dates::normalizeForCompare(expected) == dates::normalizeForCompare(line);
        describe::row("phrases", expected.view(), line.view(), same, phrase.view());
        if (!same) {
            finish(WrongAnswer, line + " вместо "_cp866 + expected);
        }
    }
    finish(Accepted, {});
}
