// The one way a run ends: the verdict settled, then handed to the front end
// linked in (checkbase::reportVerdict), which reports it and ends the process.
#include "checkbase/library_texts.h"
#include "checkbase/reading_place.h"
#include "checkcore/checkcore.h"

namespace checkcore {

namespace {

VerdictCode verdictCode = Accepted;
ShortString verdictComment;
ShortString verdictDescription;
checkbase::ConsoleColour verdictColour = checkbase::ConsoleColour::Grey;

using enum checkbase::ConsoleColour;

void chooseVerdict() {
    switch (verdictCode) {
        case Accepted:
            if (contestantOutput.seekEnd()) {
                showVerdictText(Green, checkbase::texts().accepted);
            } else {
                showVerdictText(Cyan, checkbase::texts().presentationError);
                verdictCode = PresentationError;
                verdictComment = checkbase::texts().extraOutput;
            }
            break;
        case WrongAnswer: showVerdictText(Red, checkbase::texts().wrongAnswer); break;
        case PresentationError: showVerdictText(Red, checkbase::texts().presentationError); break;
        case 3:
        case 4: failNow(checkbase::texts().invalidVerdictCode); break;
        case Fail: failNow(verdictComment); break;
        default: {
            ShortString text = checkbase::texts().partialCreditWord;
            if (verdictCode != 6) text = text + checkbase::decimalText(verdictCode - 6);
            showVerdictText(Yellow, text + checkbase::texts().partialCreditTail);
        }
    }
}

checkbase::VerdictKind kindOf(VerdictCode code) {
    switch (code) {
        case Accepted: return checkbase::VerdictKind::Accepted;
        case WrongAnswer: return checkbase::VerdictKind::WrongAnswer;
        case PresentationError: return checkbase::VerdictKind::PresentationError;
        case Fail: return checkbase::VerdictKind::Fail;
        default: return checkbase::VerdictKind::PartialCredit;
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
    showVerdictText(Red, checkbase::texts().failWord);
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
    checkbase::reportVerdict({.kind = kindOf(verdictCode),
                              .description = verdictDescription.view(),
                              .comment = verdictComment.view(),
                              .code = verdictCode,
                              .colour = verdictColour});
}

}  // namespace checkcore
