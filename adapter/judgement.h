// From what a checker run left behind to what the judging system is told:
// the exit code, the text of judgemessage.txt and, for a judge error, the
// line for standard error.
#pragma once

#include <optional>
#include <string>

namespace adapter {

// Exit codes of the output-validator interface.
constexpr int AcceptedExit = 42;
constexpr int RejectedExit = 43;
constexpr int JudgeErrorExit = 1;

enum class ProcessEnd { NotStarted, Signalled, Exited };

struct CheckerRun {
    ProcessEnd end = ProcessEnd::NotStarted;
    int status = 0;                         // the exit code, or the signal number
    std::string startProblem;               // why it could not be started
    std::string console;                    // its standard output, CP866
    std::optional<std::string> resultFile;  // nothing when it wrote none
};

struct Judgement {
    int exitCode = JudgeErrorExit;
    std::string message;  // judgemessage.txt, UTF-8
    std::string problem;  // UTF-8; empty unless a judge error
};

Judgement judge(const CheckerRun& run);

// A judge error found before or around the checker run: the message file
// names the problem and keeps what the checker printed (CP866), if anything.
Judgement judgeError(const std::string& problem, const std::string& console = {});

}  // namespace adapter
