// The checkers' front end of ejudge (ejudge.h): the command line read, the
// verdict reported.
#include <unistd.h>

#include "checkbase/judge_io.h"
#include "checkbase/platform.h"
#include "ejudge/ejudge.h"
#include "program_note.h"

CHECKBASE_PROGRAM_NOTE("ejudge", "../describe/")

namespace checkbase {

bool frontEndSources(StreamSources& sources) { return pathSources(EjudgeCommandLine, sources); }

ShortString frontEndUsage() { return usageText(EjudgeCommandLine.synopsis); }

void reportVerdict(const FinalVerdict& verdict) {
    if (verdict.kind == VerdictKind::Fail) soundFailTone();  // on a terminal only
    const RunTraces traces = ejudge::tracesOf(verdict);
    writeAllTo(STDERR_FILENO, traces.standardError);
    exitProcess(traces.exitCode);
}

}  // namespace checkbase
