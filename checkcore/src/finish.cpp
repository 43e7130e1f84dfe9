// The one way a run ends: the verdict settled, then handed to the front end
// linked in (checkbase::reportVerdict), which reports it and ends the process.
#include "checkbase/library_texts.h"
#include "checkbase/reading_place.h"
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
        verdictComment = checkbase::texts().extraOutput;
        showVerdictText(checkbase::ExtraOutputColour, checkbase::texts().presentationError);
        return;
    }
    const checkbase::VerdictRow* row = checkbase::rowOfOwnCode(verdictCode);
    if (row == nullptr) {
        failNow(checkbase::texts().invalidVerdictCode);
    } else if (row->kind == checkbase::VerdictKind::Fail) {
        failNow(verdictComment);
    } else {
        showVerdictText(row->colour, checkbase::ownDescription(*row, verdictCode, checkbase::texts()));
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
    showVerdictText(checkbase::rowOf(checkbase::VerdictKind::Fail).colour, checkbase::texts().failWord);
}

void finish(VerdictCode code, const ShortString& comment) {
    verdictCode = code;
    verdictComment = comment;
    chooseVerdict();
    checkbase::noteOutputPlace(contestantOutput.file, contestantOutput.current != EndMarker);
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
