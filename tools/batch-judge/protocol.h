// How batch-judge calls a checker in its protocol and reads the verdict
// back: the protocol modules (protocols/) hold each protocol's command line
// and its reading; this is the table batch-judge picks them from, and what
// it gathers of a run for them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "command_lines.h"
#include "outcome.h"
#include "process_run.h"

namespace batchjudge {

enum class Protocol { Own, Kattis, Cms, Ejudge };

std::string_view protocolName(Protocol protocol);
// A protocol by its name, or by the name a program's note gives (the
// legacy dialect's own protocol is read as the own one); nothing for a
// name of none.
std::optional<Protocol> protocolNamed(std::string_view name);

// The paths of one checker run in a protocol.
struct CheckerFiles {
    std::string input;
    std::string output;
    std::string answer;
    std::string resultFile;      // our own protocol
    std::string feedbackFolder;  // kattis: an empty folder
    std::string errorFile;       // where the checker's standard error goes
};

// The arguments of a call by the command line: each file in its place.
std::vector<std::string> argumentsOf(const checkbase::CommandLine& line, const CheckerFiles& files);

// The launch of a checker in the protocol; its standard output is captured.
ProcessLaunch checkerLaunch(Protocol protocol, const std::string& checker, const CheckerFiles& files);

// The outcome of a checker run that ended (exited or was signalled) in a
// judging system's protocol, read back by that protocol's module from what
// the run left: its exit code, its standard output and error, and the
// feedback files.
Outcome foreignOutcome(Protocol protocol, const RunRecord& run, const CheckerFiles& files);

}  // namespace batchjudge
