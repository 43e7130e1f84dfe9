// The checkers' front end of the Kattis problem format and DOMjudge
// (kattis.h): the command line read, the verdict reported.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "checkbase/cp866.h"
#include "checkbase/judge_io.h"
#include "checkbase/platform.h"
#include "kattis/kattis.h"
#include "program_note.h"

CHECKBASE_PROGRAM_NOTE("kattis", "../describe/")

namespace checkbase {

namespace {

const char* feedbackFolder = nullptr;

// Writes the feedback files; false when the folder cannot take them.
bool writeFeedback(const RunTraces& traces) {
    int folder = openLongPath(feedbackFolder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return false;
    bool written = writeFreshFile(folder, kattis::MessageFile, *traces.resultFile);
    if (traces.errorFile) {
        written = writeFreshFile(folder, kattis::ErrorFile, *traces.errorFile) && written;
    } else if (unlinkat(folder, kattis::ErrorFile, 0) != 0 && errno != ENOENT) {
        written = false;  // a judge error of an earlier run would stay
    }
    ::close(folder);
    return written;
}

}  // namespace

bool frontEndSources(StreamSources& sources) {
    if (!pathSources(KattisCommandLine, sources)) return false;
    feedbackFolder = argumentText(KattisCommandLine.feedbackFolder);
    // A standard input the system left closed is not the contestant's
    // output: the descriptor it was reopened on would read as empty.
    sources.output.descriptor = openStandardDescriptors() ? -1 : STDIN_FILENO;
    sources.output.name = ShortString("stdin");
    return true;
}

ShortString frontEndUsage() { return usageText(KattisCommandLine.synopsis); }

void reportVerdict(const FinalVerdict& verdict) {
    if (verdict.kind == VerdictKind::Fail) soundFailTone();  // on a terminal only
    const RunTraces traces = kattis::tracesOf(verdict);
    // The feedback files first: they are what the system reads, and standard
    // error may be a pipe that nobody drains.
    const bool written = feedbackFolder == nullptr || writeFeedback(traces);
    if (!traces.standardError.empty()) writeAllTo(STDERR_FILENO, traces.standardError);
    if (!written) {
        const ShortString problem =
            "Невозможно записать judgemessage.txt в папку "_cp866 + argument(KattisCommandLine.feedbackFolder);
        writeAllTo(STDERR_FILENO, utf8Line(problem) + "\n");
        exitProcess(rowOf(VerdictKind::Fail).kattisExit);
    }
    exitProcess(traces.exitCode);
}

}  // namespace checkbase
