/*
 * Settles the verdict by exit code first: a fail takes its words from the error file or standard
 * error, other codes are told apart by the message.
 */
#include "kattis/kattis.h"
#include "messages.h"

namespace checkbase::kattis {

Outcome outcomeOf(const RunTraces& traces) {
    const std::string message = oneLine(traces.resultFile.value_or(""));
    if (traces.exitCode == rowOf(VerdictKind::Fail).kattisExit) {
        return reportedFail(traces.errorFile ? *traces.errorFile : lastLine(traces.standardError));
    }
    return outcomeOfExit(&VerdictRow::kattisExit, traces.exitCode, message);
}

}  // namespace checkbase::kattis
