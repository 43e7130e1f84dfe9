/*
 * Builds the CMS traces from the verdict's table row; the caller does the writing.
 */
#include "checkbase/judge_io.h"
#include "cms/cms.h"

namespace checkbase::cms {

RunTraces tracesOf(const FinalVerdict& verdict) {
    const VerdictRow& row = rowOf(verdict.kind);
    RunTraces traces;
    traces.exitCode = row.cmsExit;
    if (!row.cmsScore.empty()) traces.standardOutput = std::string(row.cmsScore) + "\n";
    // CMS's own words replace the verdict line only when there is no comment to lose.
    const bool bare = verdict.comment.empty() && !row.cmsText.empty();
    traces.standardError = (bare ? std::string(row.cmsText) : verdictLine(verdict)) + "\n";
    return traces;
}

}  // namespace checkbase::cms
