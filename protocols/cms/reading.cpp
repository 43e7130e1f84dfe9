/*
 * Turns a finished CMS run back into a verdict: the exit code is judged first, then the score on
 * standard output, and the last line of standard error settles what the score leaves open.
 */
#include <cstdlib>

#include "cms/cms.h"
#include "messages.h"

namespace checkbase::cms {

namespace {

// A score on the first line: 1.0, 0.0 or a fraction between.
std::optional<double> scoreOf(const std::string& console) {
    const std::string line = oneLine(console.substr(0, console.find('\n')));
    char* end = nullptr;
    const double score = std::strtod(line.c_str(), &end);
    // The negated range test also turns away NaN, which strtod accepts; "0.5x" is refused because
    // end stops at the x.
    if (line.empty() || end == line.c_str() || *end != '\0' || !(score >= 0 && score <= 1)) return std::nullopt;
    return score;
}

}  // namespace

Outcome outcomeOf(const RunTraces& traces) {
    const std::string message = lastLine(traces.standardError);
    if (traces.exitCode == rowOf(VerdictKind::Fail).cmsExit) return reportedFail(message);
    if (traces.exitCode != rowOf(VerdictKind::Accepted).cmsExit) return unknownExit(traces.exitCode);
    const std::optional<double> score = scoreOf(traces.standardOutput);
    if (!score)
        return {VerdictKind::Fail, "the checker wrote no score of 0.0 to 1.0 on its standard output", std::nullopt};
    // A score of 0.5 comes back as partial credit, with the whole message as its comment.
    if (*score != 0 && *score != 1) return {VerdictKind::PartialCredit, message, std::nullopt};
    const std::string_view scoreText = rowOf(*score == 1 ? VerdictKind::Accepted : VerdictKind::WrongAnswer).cmsScore;
    // A verdict without a comment in CMS's own translated words.
    for (const VerdictRow& row : Verdicts) {
        // A row without words of its own is skipped, or an empty message would match it.
        if (row.cmsScore == scoreText && !row.cmsText.empty() && message == row.cmsText) {
            return {row.kind, "", std::nullopt};
        }
    }
    return outcomeAmong(&VerdictRow::cmsScore, scoreText, message);
}

}  // namespace checkbase::cms
