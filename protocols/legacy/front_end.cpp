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
#include "command_lines.h"
#include "legacycore/legacycore.h"
#include "own/labels.h"
#include "own/result_file.h"
#include "program_note.h"

CHECKBASE_PROGRAM_NOTE("legacy", "describe/:../libexec/answer-checkers/describe/")

namespace legacycore {

namespace {

using enum checkbase::ConsoleColour;

// Writes the verdict's three lines; false when the file cannot be written.
bool writeResultLines(const checkbase::FinalVerdict& verdict) {
    // The file is named by the argument whole; resultFileName is its name
    // as comments show it.
    const char* path = checkbase::argumentText(checkbase::OwnCommandLine.resultFile);
    return checkbase::writeVerdictLines(path, checkbase::LegacyLabels, verdict);
}

}  // namespace

void startChecker() {
    const checkbase::CommandLine& line = checkbase::OwnCommandLine;
    int count = checkbase::argumentCount();
    if (count != line.count && count != line.resultFile) {
        finish(Fail, checkbase::texts().legacyUsage);
    }
    resultFileName = count == line.resultFile ? checkbase::argument(line.resultFile) : ShortString();
    testInput.openArgument(line.input, InputRole);
    contestantOutput.openArgument(line.output, OutputRole);
    juryAnswer.openArgument(line.answer, AnswerRole);
}

}  // namespace legacycore

void checkbase::reportVerdict(const FinalVerdict& verdict) {
    using namespace legacycore;
    const bool fail = verdict.kind == VerdictKind::Fail;
    if (fail) soundFailTone();
    if (resultFileName.empty()) {
        writeConsoleVerdict(verdict.colour, verdict.description, verdict.comment, false);
    } else if (!writeResultLines(verdict)) {
        soundFailTone();
        writeConsoleVerdict(Red, texts().legacyFailWord, texts().legacyResultFileFailed, false);
        writeConsoleLineEnd();
        exitProcess(Fail);
    }
    writeConsoleLineEnd();  // with a result file, an empty line
    if (fail) exitProcess(Fail);
    setConsoleColour(Grey);
    exitProcess(verdict.code == Accepted || !resultFileName.empty() ? 0 : verdict.code);
}
