#include "judgement.h"

#include "checkbase/judge_io.h"
#include "checker_report.h"

namespace adapter {

namespace {

using checkbase::VerdictLayout;

// A text for one line of a message: line ends and other control bytes
// become blanks, as utf8Line does for CP866 text.
std::string oneLineOf(std::string text) {
    for (char& c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) c = ' ';
    }
    return text;
}

std::string withoutLineEnds(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// A judge error with the checker's own words, when it gave any. For a fail
// the message then reads as the native front end's for the same fail; a
// verdict that the exit code contradicts is named in the problem only, and
// the message says the judge error, never the verdict.
Judgement reportedJudgeError(const std::string& problem, const CheckerRun& run,
                             const std::optional<CheckerReport>& report) {
    if (!report) return judgeError(problem, run.console, run.consoleCut);
    std::string words = problem + ": " + checkbase::utf8Line(report->description);
    if (!report->comment.empty()) words.append(" ").append(checkbase::utf8Line(report->comment));
    if (report->verdict != VerdictKind::Fail) return judgeError(words, run.console, run.consoleCut);
    Judgement judgement;
    judgement.message = checkbase::verdictMessage(report->description, report->comment, VerdictLayout::TwoLines);
    judgement.problem = words;
    return judgement;
}

}  // namespace

Judgement judgeError(const std::string& problem, const std::string& console, bool consoleCut) {
    std::string kept = withoutLineEnds(console);
    if (consoleCut) kept += " [... cut at " + std::to_string(console.size()) + " bytes]";
    Judgement judgement;
    judgement.problem = oneLineOf(problem);
    judgement.message = "judge error: " + judgement.problem + "\n";
    if (!kept.empty()) judgement.message += checkbase::utf8Line(kept) + "\n";
    return judgement;
}

Judgement judge(const CheckerRun& run) {
    switch (run.end) {
        case ProcessEnd::NotStarted: return judgeError(run.startProblem);
        case ProcessEnd::Signalled:
            return judgeError("the checker was ended by signal " + std::to_string(run.status), run.console,
                              run.consoleCut);
        case ProcessEnd::Exited: break;
    }
    if (!run.resultProblem.empty()) return judgeError(run.resultProblem, run.console, run.consoleCut);
    std::optional<CheckerReport> fromFile;
    if (run.resultFile) fromFile = readResultFile(*run.resultFile);

    if (run.status != 0) {
        // A fail (exit code 5, or 4 in the legacy dialect) prints its line
        // on the console; the legacy dialect also writes it to the file.
        std::optional<CheckerReport> report = readFailLine(run.console);
        if (!report) report = fromFile;
        if (report && report->verdict == VerdictKind::Fail) {
            return reportedJudgeError("the checker reported a fail", run, report);
        }
        return reportedJudgeError("the checker ended with exit code " + std::to_string(run.status), run, report);
    }
    if (!run.resultFile) return judgeError("the checker wrote no result file", run.console, run.consoleCut);
    if (!fromFile) return judgeError("the checker's result file is not in a known form", run.console, run.consoleCut);

    if (fromFile->verdict == VerdictKind::Fail) return reportedJudgeError("the checker reported a fail", run, fromFile);
    Judgement judgement;
    judgement.verdict = fromFile->verdict;
    judgement.message = checkbase::verdictMessage(fromFile->description, fromFile->comment, VerdictLayout::TwoLines);
    judgement.line = checkbase::verdictMessage(fromFile->description, fromFile->comment, VerdictLayout::OneLine);
    return judgement;
}

int exitCodeOf(const Judgement& judgement, const ExitCodes& codes) {
    switch (judgement.verdict) {
        case VerdictKind::Accepted: return codes.accepted;
        case VerdictKind::WrongAnswer: return codes.wrongAnswer;
        case VerdictKind::PresentationError: return codes.presentationError;
        case VerdictKind::PartialCredit: return codes.partialCredit;
        case VerdictKind::Fail: break;
    }
    return codes.judgeError;
}

CheckerRun checkerRunOf(const judging::RunRecord& record) {
    CheckerRun run;
    switch (record.ending) {
        case judging::RunEnding::NotStarted: run.end = ProcessEnd::NotStarted; break;
        case judging::RunEnding::Exited: run.end = ProcessEnd::Exited; break;
        default: run.end = ProcessEnd::Signalled; break;
    }
    run.status = record.status;
    run.startProblem = record.problem;
    run.console = record.captured;
    run.consoleCut = record.capturedCut;
    return run;
}

}  // namespace adapter
