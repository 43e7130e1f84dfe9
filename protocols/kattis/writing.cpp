#include "checkbase/judge_io.h"
#include "kattis/kattis.h"

namespace checkbase::kattis {

RunTraces tracesOf(const FinalVerdict& verdict) {
    RunTraces traces;
    traces.exitCode = rowOf(verdict.kind).kattisExit;
    traces.resultFile = verdictMessage(verdict.description, verdict.comment, VerdictLayout::TwoLines);
    if (verdict.kind == VerdictKind::Fail) {
        traces.errorFile = utf8Line(verdict.comment) + "\n";
        // DOMjudge's log shows only the end of what the checker wrote: the
        // verdict text and the reason on one line.
        traces.standardError = verdictMessage(verdict.description, verdict.comment, VerdictLayout::OneLine);
    }
    return traces;
}

}  // namespace checkbase::kattis
