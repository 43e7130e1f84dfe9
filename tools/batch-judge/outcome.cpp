#include "outcome.h"

#include "checkbase/judge_io.h"
#include "own/reading.h"

namespace batchjudge {

std::string verdictName(const Outcome& outcome) {
    std::string name(checkbase::rowOf(outcome.verdict).shortName);
    if (outcome.credit) name.append(" ").append(std::to_string(*outcome.credit));
    return name;
}

Outcome checkerOutcome(const adapter::CheckerRun& run) {
    if (run.end == adapter::ProcessEnd::Exited && run.status == 0 && run.resultFile) {
        std::optional<adapter::CheckerReport> report = adapter::readResultFile(*run.resultFile);
        if (report && report->verdict != Verdict::Fail) {
            Outcome outcome{report->verdict, checkbase::utf8Text(report->comment), std::nullopt};
            // Partial credit n is the base code + n in the current dialect;
            // the legacy one has a single number for it.
            if (outcome.verdict == Verdict::PartialCredit && !report->legacy) {
                outcome.credit = report->number - checkbase::rowOf(Verdict::PartialCredit).ownCode;
            }
            return outcome;
        }
    }
    // Every other end is a judge error to the adapter; its words name it.
    Outcome outcome;
    outcome.comment = adapter::judge(run).problem;
    return outcome;
}

}  // namespace batchjudge
