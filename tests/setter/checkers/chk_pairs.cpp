// The legacy dialect: n distinct labels in 1..100, one per line. The jury's
// answer is n; fewer labels than n earn partial credit, a repeat is a
// wrong answer. An output that begins with "?" gets no verdict.
#include <cstdint>
#include <string>
#include <vector>

#include "legacycore/legacycore.h"

using namespace legacycore;

void runChecker() {
    const std::int32_t n = juryAnswer.readInt32In("n"_cp866, 1, 1000);
    contestantOutput.skipChars(BlankChars);
    if (!contestantOutput.atEnd() && contestantOutput.current == '?') return;
    if (!contestantOutput.atEnd() && contestantOutput.current == 'X') {
        const ShortString word = contestantOutput.readToken(BlankChars, BlankChars);
        if (word == "XX") finish(WrongAnswer, std::string("no labels"));
    }
    std::vector<std::int32_t> labels;
    while (static_cast<std::int32_t>(labels.size()) < n) {
        contestantOutput.skipChars(BlankChars);
        if (contestantOutput.atEnd()) break;
        const TextPosition at = contestantOutput.nextTokenPosition();
        const std::int32_t label = contestantOutput.readInt32();
        if (label < 1 || label > 100) finish(WrongAnswer, positionText(at) + ": " + decimalText(label));
        labels.push_back(label);
    }
    requireDistinct(contestantOutput, labels, "label"_cp866);
    if (static_cast<std::int32_t>(labels.size()) < n) finish(PartialCredit, "fewer labels");
    finish(Accepted, {});
}
