// The output-validator protocol of the Kattis problem format and DOMjudge:
//
//     CHECKER input judge_answer feedback_dir [arguments...] < contestant_output
//
// The contestant's output is read straight from standard input. The verdict
// goes into feedback_dir/judgemessage.txt (the verdict text, then the
// comment, in UTF-8) and the exit code: 42 accepted, 43 rejected; a fail is
// a judge error, exit code 1, with its comment also in judgeerror.txt, and
// its verdict text and comment as one line on standard error. The arguments after feedback_dir are the problem's
// validator flags; these checkers have fixed rules and ignore them.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "checkbase/cp866.h"
#include "checkbase/judge_exit_codes.h"
#include "checkbase/judge_io.h"
#include "checkbase/platform.h"

namespace checkbase {

namespace {

const char* feedbackFolder = nullptr;

// Writes the feedback files; false when the folder cannot take them.
bool writeFeedback(const FinalVerdict& verdict) {
    int folder = openLongPath(feedbackFolder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return false;
    bool written = writeFreshFile(folder, JudgeMessageFile,
                                  verdictMessage(verdict.description, verdict.comment, VerdictLayout::TwoLines));
    if (verdict.kind == VerdictKind::Fail) {
        written = writeFreshFile(folder, JudgeErrorFile, utf8Line(verdict.comment) + "\n") && written;
    } else if (unlinkat(folder, JudgeErrorFile, 0) != 0 && errno != ENOENT) {
        written = false;  // a judge error of an earlier run would stay
    }
    ::close(folder);
    return written;
}

}  // namespace

bool frontEndSources(StreamSources& sources) {
    if (argumentCount() < 3) return false;
    sources.input = pathSource(1);
    sources.answer = pathSource(2);
    feedbackFolder = argumentText(3);
    // A standard input the system left closed is not the contestant's
    // output: the descriptor it was reopened on would read as empty.
    sources.output.descriptor = openStandardDescriptors() ? -1 : STDIN_FILENO;
    sources.output.name = ShortString("stdin");
    return true;
}

ShortString frontEndUsage() {
    return usageText(" <input file> <answer file> <feedback dir> [<arguments>...] < <output file>");
}

void reportVerdict(const FinalVerdict& verdict) {
    if (verdict.kind == VerdictKind::Fail) soundFailTone();  // on a terminal only
    const bool fail = verdict.kind == VerdictKind::Fail;
    // The feedback files first: they are what the system reads, and standard
    // error may be a pipe that nobody drains.
    const bool written = feedbackFolder == nullptr || writeFeedback(verdict);
    // Standard error is written last and DOMjudge's log shows only the end
    // of what the checker wrote: the verdict text and the reason on one line.
    if (fail) writeAllTo(STDERR_FILENO, verdictMessage(verdict.description, verdict.comment, VerdictLayout::OneLine));
    if (!written) {
        const ShortString problem = "Невозможно записать judgemessage.txt в папку "_cp866 + argument(3);
        writeAllTo(STDERR_FILENO, utf8Line(problem) + "\n");
        exitProcess(PackageFormatExits.judgeError);
    }
    if (fail) exitProcess(PackageFormatExits.judgeError);
    exitProcess(verdict.kind == VerdictKind::Accepted ? PackageFormatExits.accepted : PackageFormatExits.wrongAnswer);
}

}  // namespace checkbase
