// The library's own protocol in this dialect, the front end of its programs
// in bin/:
//
//     chk_x <input file> <output file> <answer file> [<result file>]
//
// Without a result file the verdict is one console line: the description in
// its colour, then in grey a blank, the comment, a blank and CR LF; the exit
// code is 0 for accepted, else the verdict code. With one, the file gets
// three lines (a fail too), the console an empty line, and the exit code is
// 0 but for a fail. A fail sounds the fail tone before anything is shown and
// exits with 4. A result file that cannot be written turns the run into a
// fail shown on the console; the file is not tried again.
#include "checkbase/library_texts.h"
#include "checkbase/report_texts.h"
#include "checkbase/result_file.h"
#include "legacycore/legacycore.h"

namespace legacycore {

namespace {

using enum checkbase::ConsoleColour;

// Writes the verdict's three lines; false when the file cannot be written.
bool writeResultLines(const checkbase::FinalVerdict& verdict) {
    const ShortString number = checkbase::decimalText(verdict.code);
    const checkbase::ResultLine lines[3] = {
        {checkbase::LegacyResultNumberLabel, number},
        {checkbase::LegacyResultDescriptionLabel, verdict.description},
        {checkbase::CheckCommentsLabel, verdict.comment},
    };
    // The file is named by the argument whole; resultFileName is its name
    // as comments show it.
    return checkbase::writeResultFile(checkbase::argumentText(4), lines);
}

// The description in its colour, the colour set back to grey, then a blank,
// the comment and a blank.
void showText(checkbase::ConsoleColour colour, std::string_view description, std::string_view comment) {
    checkbase::setConsoleColour(colour);
    checkbase::writeConsole(description);
    checkbase::setConsoleColour(Grey);
    checkbase::writeConsole(" ");
    checkbase::writeConsole(comment);
    checkbase::writeConsole(" ");
}

}  // namespace

void startChecker() {
    int count = checkbase::argumentCount();
    if (count != 3 && count != 4) {
        finish(Fail, checkbase::texts().legacyUsage);
    }
    resultFileName = count == 4 ? checkbase::argument(4) : ShortString();
    testInput.openArgument(1, InputRole);
    contestantOutput.openArgument(2, OutputRole);
    juryAnswer.openArgument(3, AnswerRole);
}

}  // namespace legacycore

void checkbase::reportVerdict(const FinalVerdict& verdict) {
    using namespace legacycore;
    const bool fail = verdict.kind == VerdictKind::Fail;
    if (fail) soundFailTone();
    if (resultFileName.empty()) {
        showText(verdict.colour, verdict.description, verdict.comment);
    } else if (!writeResultLines(verdict)) {
        soundFailTone();
        showText(Red, texts().legacyFailWord, texts().legacyResultFileFailed);
        writeConsoleLineEnd();
        exitProcess(Fail);
    }
    writeConsoleLineEnd();  // with a result file, an empty line
    if (fail) exitProcess(Fail);
    setConsoleColour(Grey);
    exitProcess(verdict.code == Accepted || !resultFileName.empty() ? 0 : verdict.code);
}
