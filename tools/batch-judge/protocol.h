// How a checker is called and how it tells its verdict: our own protocol
// (input output answer result-file) or one of the judging systems' that
// our other builds speak:
//
//   kattis   CHECKER input answer feedback_dir < output; exit 42 accepted,
//            43 rejected (judgemessage.txt: the verdict text, then the
//            comment), 1 a judge error (judgeerror.txt)
//   cms      CHECKER input answer output; the score on standard output
//            (1.0 or 0.0), the message on standard error, exit 1 a fail
//   ejudge   CHECKER input output answer; exit 0 OK, 4 PE, 5 WA (and
//            partial credit), 6 check failed; the message on standard error
//
// The messages of those builds are the verdict text, a blank and the
// comment; the known verdict texts tell WA, PE and partial credit apart
// where the exit code does not.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "outcome.h"
#include "process_run.h"

namespace batchjudge {

enum class Protocol { Own, Kattis, Cms, Ejudge };

std::string_view protocolName(Protocol protocol);
std::optional<Protocol> protocolNamed(std::string_view name);

// The protocol of a program by the folder it sits in: kattis/, cms/ or
// ejudge/ inside a bin/ folder (a build tree) or inside answer-checkers/
// (the installed libexec/answer-checkers/<system>/); our own anywhere else.
Protocol protocolOfProgram(const std::string& path);

// The paths of one checker run in a protocol.
struct CheckerFiles {
    std::string input;
    std::string output;
    std::string answer;
    std::string resultFile;      // our own protocol
    std::string feedbackFolder;  // kattis: an empty folder
    std::string errorFile;       // where the checker's standard error goes
};

// The launch of a checker in the protocol; its standard output is captured.
ProcessLaunch checkerLaunch(Protocol protocol, const std::string& checker, const CheckerFiles& files);

// The outcome of a checker run that ended (exited or was signalled) in a
// judging system's protocol, from its exit code, its standard output and
// error, and the feedback files.
Outcome foreignOutcome(Protocol protocol, const RunRecord& run, const CheckerFiles& files);

// The verdict and the comment of a message "TEXT comment" of our builds,
// for a verdict the exit code leaves open (wrong answer, presentation error
// or partial credit); a text of no known verdict is a wrong answer whose
// comment is the whole message.
Outcome rejectionOfMessage(std::string_view utf8Message);

}  // namespace batchjudge
