// The library's own protocol, the front end of the programs in bin/:
//
//     chk_x <input file> <output file> <answer file> [<result file>]
//
// Without a result file the verdict is one console line: the description in
// its colour, then in grey a blank, the comment, a blank and CR LF; the exit
// code is the verdict code. With one, the file gets three lines (number,
// description, comment) and the exit code is 0. A fail never goes to the
// result file: it is shown on the console with the fail tone after its word
// and exits with 5. A result file that cannot be written turns the run into
// such a fail, "Невозможно создать файл с результатом проверки " + name.
#include "checkbase/library_texts.h"
#include "checkbase/report_texts.h"
#include "checkbase/result_file.h"
#include "checkcore/checkcore.h"

namespace checkcore {

namespace {

using enum checkbase::ConsoleColour;

// Writes the verdict's three lines; false when the file cannot be written.
bool writeResultLines(const checkbase::FinalVerdict& verdict) {
    const ShortString number = checkbase::decimalText(verdict.code);
    const checkbase::ResultLine lines[3] = {
        {checkbase::ResultNumberLabel, number},
        {checkbase::ResultDescriptionLabel, verdict.description},
        {checkbase::CheckCommentsLabel, verdict.comment},
    };
    // The file is named by the argument whole; resultFileName is its name
    // as comments show it.
    return checkbase::writeResultFile(checkbase::argumentText(4), lines);
}

// The console line: the description in its colour (the fail tone after a
// fail's word), then in grey a blank, the comment, a blank and CR LF.
void showLine(checkbase::ConsoleColour colour, std::string_view description, std::string_view comment, bool fail) {
    checkbase::setConsoleColour(colour);
    checkbase::writeConsole(description);
    if (fail) checkbase::soundFailTone();
    checkbase::setConsoleColour(Grey);
    checkbase::writeConsole(" ");
    checkbase::writeConsole(comment);
    checkbase::writeConsole(" ");
    checkbase::writeConsoleLineEnd();
}

}  // namespace

void startChecker() {
    int count = checkbase::argumentCount();
    if (count != 3 && count != 4) {
        ShortString progName = checkbase::argument(0);
        // Only the backslash separates directories in the usage text.
        for (std::size_t at = progName.find("\\"); at != ShortString::NotFound; at = progName.find("\\")) {
            progName.erase(0, at + 1);
        }
        progName = progName + " <input file> <output file> <answer file> [<result file>]"_cp866;
        finish(Fail, checkbase::texts().usageHead + "\r\n" + progName);
    }
    resultFileName = count == 4 ? checkbase::argument(4) : ShortString();
    testInput.openArgument(1, InputRole);
    contestantOutput.openArgument(2, OutputRole);
    juryAnswer.openArgument(3, AnswerRole);
}

}  // namespace checkcore

void checkbase::reportVerdict(const FinalVerdict& verdict) {
    using namespace checkcore;
    const bool fail = verdict.kind == VerdictKind::Fail;
    // failNow has emptied the name of a fail's result file already.
    if (!fail && !resultFileName.empty()) {
        if (writeResultLines(verdict)) exitProcess(0);
        const ShortString problem = checkbase::texts().resultFileFailed + resultFileName;
        resultFileName = ShortString();
        showLine(Red, texts().failWord, problem.view(), true);
        exitProcess(Fail);
    }
    showLine(verdict.colour, verdict.description, verdict.comment, fail);
    // A verdict code is reported modulo 256: partial credit -1 exits with 255.
    exitProcess(fail ? Fail : static_cast<std::uint8_t>(verdict.code));
}
