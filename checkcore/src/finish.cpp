// The one way a run ends: the verdict settled, then handed to the front end
// linked in (checkbase::reportVerdict), which reports it and ends the process.
#include "checkbase/verdicts.h"
#include "checkcore/checkcore.h"

namespace checkcore {

namespace {

VerdictCode verdictCode = Accepted;
ShortString verdictComment;
ShortString verdictDescription;
checkbase::ConsoleColour verdictColour = checkbase::ConsoleColour::Grey;

// Chooses the verdict text by the code (the table of verdicts); a code of
// no verdict becomes a fail.
void chooseVerdict() {
    if (verdictCode == Accepted && !contestantOutput.seekEnd()) {
        verdictCode = PresentationError;
        verdictComment = checkbase::ExtraOutputComment;
        showVerdictText(checkbase::ExtraOutputColour, checkbase::rowOf(checkbase::VerdictKind::PresentationError).text);
        return;
    }
    const checkbase::VerdictRow* row = checkbase::rowOfOwnCode(verdictCode);
    if (row == nullptr) {
        failNow("Неверный код результата проверки"_cp866);
    } else if (row->kind == checkbase::VerdictKind::Fail) {
        failNow(verdictComment);
    } else {
        showVerdictText(row->colour, checkbase::ownDescription(*row, verdictCode));
    }
}

}  // namespace

void showVerdictText(checkbase::ConsoleColour colour, const ShortString& text) {
    verdictDescription = text;
    verdictColour = colour;
}

void failNow(const ShortString& text) {
    resultFileName = ShortString();  // a fail never goes to the result file
    verdictCode = Fail;
    verdictComment = text;
    showVerdictText(checkbase::rowOf(checkbase::VerdictKind::Fail).colour,
                    checkbase::rowOf(checkbase::VerdictKind::Fail).text);
}

void finish(VerdictCode code, const ShortString& comment) {
    verdictCode = code;
    verdictComment = comment;
    chooseVerdict();
    if (verdictCode != Fail) {  // after a fail the streams stay open
        testInput.close();
        contestantOutput.close();
        juryAnswer.close();
    }
    checkbase::reportVerdict({.kind = checkbase::rowOfOwnCode(verdictCode)->kind,
                              .description = verdictDescription.view(),
                              .comment = verdictComment.view(),
                              .code = verdictCode,
                              .colour = verdictColour});
}

}  // namespace checkcore
