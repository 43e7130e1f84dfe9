#include "checkbase/judge_io.h"
#include "kattis/kattis.h"

namespace checkbase::kattis {

RunTraces tracesOf(const FinalVerdict& verdict) {
    RunTraces traces;
    traces.exitCode = rowOf(verdict.kind).kattisExit;
    traces.resultFile = verdictMessage(verdict.description, verdict.comment, VerdictLayout::TwoLines);
    if (verdict.kind == VerdictKind::Fail) {
        traces.errorFile = utf8Line(verdict.comment) + "\n";
        traces.standardError = *traces.errorFile;
    }
    return traces;
}

}  // namespace checkbase::kattis
