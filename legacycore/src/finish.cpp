// The one way a run ends: the verdict settled, then handed to the front end
// linked in (checkbase::reportVerdict), which reports it and ends the process.
#include "checkbase/library_texts.h"
#include "checkbase/reading_place.h"
#include "legacycore/legacycore.h"

namespace legacycore {

namespace {

LegacyVerdictCode verdictCode = Accepted;
ShortString verdictComment;
ShortString verdictDescription;
checkbase::ConsoleColour verdictColour = checkbase::ConsoleColour::Grey;

using enum checkbase::ConsoleColour;

void settleText(checkbase::ConsoleColour colour, const ShortString& text) {
    verdictDescription = text;
    verdictColour = colour;
}

// Chooses the verdict text by the code; an unknown code ends the run as a
// fail from here.
void chooseVerdict() {
    switch (verdictCode) {
        case Fail: settleText(Red, checkbase::texts().legacyFailWord); break;
        case ExtraOutput:
            settleText(Cyan, checkbase::texts().presentationError);
            verdictCode = PresentationError;
            verdictComment = checkbase::texts().extraOutput;
            break;
        case PresentationError: settleText(Red, checkbase::texts().presentationError); break;
        case Accepted: settleText(Green, checkbase::texts().accepted); break;
        case PartialCredit: settleText(Yellow, checkbase::texts().legacyPartialCredit); break;
        case WrongAnswer: settleText(Red, checkbase::texts().wrongAnswer); break;
        default: finish(Fail, checkbase::texts().legacyUnknownCode);
    }
}

checkbase::VerdictKind kindOf(LegacyVerdictCode code) {
    switch (code) {
        case Accepted: return checkbase::VerdictKind::Accepted;
        case PartialCredit: return checkbase::VerdictKind::PartialCredit;
        case WrongAnswer: return checkbase::VerdictKind::WrongAnswer;
        case PresentationError: return checkbase::VerdictKind::PresentationError;
        default: return checkbase::VerdictKind::Fail;
    }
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
    checkbase::reportVerdict({.kind = kindOf(verdictCode),
                              .description = verdictDescription.view(),
                              .comment = verdictComment.view(),
                              .code = verdictCode,
                              .colour = verdictColour});
}

}  // namespace legacycore
