/*
 * Reads a run back by its exit code, through the table's ejudge column.
 */
#include "ejudge/ejudge.h"
#include "messages.h"

namespace checkbase::ejudge {

Outcome outcomeOf(const RunTraces& traces) {
    return outcomeOfExit(&VerdictRow::ejudgeExit, traces.exitCode, lastLine(traces.standardError));
}

}  // namespace checkbase::ejudge
