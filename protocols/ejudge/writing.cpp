/*
 * Takes the exit code from the verdict's table row and lays the message out as one line.
 */
#include "checkbase/judge_io.h"
#include "ejudge/ejudge.h"

namespace checkbase::ejudge {

RunTraces tracesOf(const FinalVerdict& verdict) {
    RunTraces traces;
    traces.exitCode = rowOf(verdict.kind).ejudgeExit;
    traces.standardError = verdictMessage(verdict.description, verdict.comment, VerdictLayout::OneLine);
    return traces;
}

}  // namespace checkbase::ejudge
