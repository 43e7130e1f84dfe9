// What a checker run leaves for a judging system to read, and the verdict
// the tools read back from it. Each protocol module writes the one (its
// front end, for the checkers) and reads the other (for the tools), so
// that both directions of a protocol stand in one place.
#pragma once

#include <optional>
#include <string>

#include "checkbase/verdicts.h"

namespace checkbase {

// Everything a judging system can read of a checker run that exited.
struct RunTraces {
    int exitCode = 0;
    std::string standardOutput;
    std::string standardError;
    // The own protocol: the result file; the Kattis problem format:
    // judgemessage.txt. Nothing: not written.
    std::optional<std::string> resultFile;
    // The Kattis problem format: judgeerror.txt. Nothing: not there.
    std::optional<std::string> errorFile;
};

// A checker's verdict as a tool reads it back.
struct Outcome {
    VerdictKind verdict = VerdictKind::Fail;
    std::string comment;  // UTF-8
    // The n of partial credit n; none where the protocol gives none.
    std::optional<int> credit;
};

}  // namespace checkbase
