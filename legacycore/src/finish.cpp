// The one way a run ends: the verdict settled, then handed to the front end
// linked in (checkbase::reportVerdict), which reports it and ends the process.
#include "checkbase/library_texts.h"
#include "checkbase/reading_place.h"
#include "checkbase/verdicts.h"
#include "legacycore/legacycore.h"

namespace legacycore {

namespace {

LegacyVerdictCode verdictCode = Accepted;
ShortString verdictComment;
ShortString verdictDescription;
checkbase::ConsoleColour verdictColour = checkbase::ConsoleColour::Grey;

void settleText(checkbase::ConsoleColour colour, const ShortString& text) {
    verdictDescription = text;
    verdictColour = colour;
}

// Chooses the verdict text by the code (the table of verdicts); an unknown
// code ends the run as a fail from here.
void chooseVerdict() {
    if (verdictCode == ExtraOutput) {
        settleText(checkbase::ExtraOutputColour, checkbase::texts().presentationError);
        verdictCode = PresentationError;
        verdictComment = checkbase::texts().extraOutput;
        return;
    }
    const checkbase::VerdictRow* row = checkbase::rowOfLegacyCode(verdictCode);
    if (row == nullptr) finish(Fail, checkbase::texts().legacyUnknownCode);
    settleText(row->colour, checkbase::texts().*row->legacyText);
}

}  // namespace

void finish(LegacyVerdictCode code, const ShortString& comment) {
    if (code == Accepted) {
        contestantOutput.skipChars(BlankChars);
        if (!contestantOutput.atEnd()) finish(ExtraOutput, checkbase::texts().extraOutput);
    }
    verdictCode = code;
    verdictComment = comment;
    chooseVerdict();
    checkbase::noteOutputPlace(contestantOutput.file, contestantOutput.current != EndMarker);
    if (verdictCode != Fail) {  // after a fail the files stay open
        testInput.file.close();
        contestantOutput.file.close();
        juryAnswer.file.close();
    }
    checkbase::reportVerdict({.kind = checkbase::rowOfLegacyCode(verdictCode)->kind,
                              .description = verdictDescription.view(),
                              .comment = verdictComment.view(),
                              .code = verdictCode,
                              .colour = verdictColour});
}

}  // namespace legacycore
