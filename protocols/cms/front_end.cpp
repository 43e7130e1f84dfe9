// The checkers' front end of CMS (cms.h): the command line read, the
// verdict reported.
#include <unistd.h>

#include "checkbase/judge_io.h"
#include "checkbase/platform.h"
#include "cms/cms.h"
#include "program_note.h"

CHECKBASE_PROGRAM_NOTE("cms", "../describe/")

namespace checkbase {

bool frontEndSources(StreamSources& sources) { return pathSources(CmsCommandLine, sources); }

ShortString frontEndUsage() { return usageText(CmsCommandLine.synopsis); }

void reportVerdict(const FinalVerdict& verdict) {
    if (verdict.kind == VerdictKind::Fail) soundFailTone();  // on a terminal only
    const RunTraces traces = cms::tracesOf(verdict);
    // A score that cannot be told is no score: the run is then a fail.
    const bool told = traces.standardOutput.empty() || writeAllTo(STDOUT_FILENO, traces.standardOutput);
    writeAllTo(STDERR_FILENO, traces.standardError);
    exitProcess(told ? traces.exitCode : rowOf(VerdictKind::Fail).cmsExit);
}

}  // namespace checkbase
