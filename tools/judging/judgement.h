// From what a checker of the own protocol left behind to the verdict it
// told, or the judge error it is: what validator-adapter then writes in a
// judging system's protocol (protocols/kattis, protocols/ejudge) and
// batch-judge shows.
#pragma once

#include <optional>
#include <string>

#include "error_text.h"
#include "own/reading.h"
#include "process_run.h"

namespace adapter {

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
    // The verdict the checker told, CP866; for a judge error, the fail
    // words it printed, if any.
    std::string description;
    std::string comment;
    // A judge error: what went wrong (UTF-8), and judgemessage.txt's text
    // for it (UTF-8); both empty for a verdict told.
    std::string problem;
    std::string message;
};

// The run of a checker as the process runner ended it, without its result
// file, which the caller reads: a run ended from outside (a time limit, a
// stop) is one ended by a signal.
CheckerRun checkerRunOf(const judging::RunRecord& record);

Judgement judge(const CheckerRun& run);

// A judge error found before or around the checker run: the message file
// names the problem and keeps what the checker printed (CP866), if anything.
Judgement judgeError(const std::string& problem, const std::string& console = {}, bool consoleCut = false);

// A verdict told, as the front ends receive it (its texts point into the
// judgement).
checkbase::FinalVerdict finalVerdictOf(const Judgement& judgement);

}  // namespace adapter
