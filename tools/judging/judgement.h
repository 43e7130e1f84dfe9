// From what a checker run left behind to what the judging system is told:
// the verdict, the message in UTF-8 and, for a judge error, the line for
// standard error; and the exit codes that tell each judging system so.
#pragma once

#include <optional>
#include <string>

#include "checkbase/judge_exit_codes.h"
#include "checker_report.h"
#include "error_text.h"
#include "process_run.h"

namespace adapter {

using checkbase::EjudgeExits;
using checkbase::ExitCodes;
using checkbase::PackageFormatExits;

enum class ProcessEnd { NotStarted, Signalled, Exited };

struct CheckerRun {
    ProcessEnd end = ProcessEnd::NotStarted;
    int status = 0;                         // the exit code, or the signal number
    std::string startProblem;               // why it could not be started
    std::string console;                    // its standard output, CP866
    bool consoleCut = false;                // the console was longer than what was kept
    std::optional<std::string> resultFile;  // nothing when it wrote none
    std::string resultProblem;              // why its result file could not be read; empty when it could
};

struct Judgement {
    VerdictKind verdict = VerdictKind::Fail;  // Fail for every judge error
    // judgemessage.txt, UTF-8: the lines the native front end of the
    // problem package format writes for the same verdict.
    std::string message;
    // The verdict as one line, UTF-8, as the native ejudge front end writes
    // it on standard error; empty for a judge error.
    std::string line;
    std::string problem;  // UTF-8; empty unless a judge error
};

// The run of a checker as the process runner ended it, without its result
// file, which the caller reads: a run ended from outside (a time limit, a
// stop) is one ended by a signal.
CheckerRun checkerRunOf(const judging::RunRecord& record);

Judgement judge(const CheckerRun& run);

// A judge error found before or around the checker run: the message file
// names the problem and keeps what the checker printed (CP866), if anything.
Judgement judgeError(const std::string& problem, const std::string& console = {}, bool consoleCut = false);

int exitCodeOf(const Judgement& judgement, const ExitCodes& codes);

}  // namespace adapter
