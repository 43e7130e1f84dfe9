// Runs a program as a child process under resource limits. Each run has a
// keeper: a process of its own between this one and the program, which is
// the child subreaper of everything the program starts, so that every
// descendant (a double fork, a setsid and a new process group included)
// stays its descendant. The keeper waits for every process of the run, its
// CPU time is the CPU time of them all, and when the run ends (by its wall-
// clock limit, a stop request or, for a program that does not await its
// descendants, the program's own end) the keeper kills them all: the
// program's process group, then every child it has, again and again until
// none is left. The program is executed directly, never through a shell.
// This bounds the setter's own programs; it is no sandbox for untrusted
// code: what was never a descendant (a process started for it by another
// service) or what kills the keeper escapes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace batchjudge {

struct Limits {
    double cpuSeconds = 0;          // 0: none
    double wallSeconds = 0;         // 0: none
    std::uint64_t memoryBytes = 0;  // address space and stack; 0: none
    std::uint64_t fileBytes = 0;    // the largest file it may write; 0: none
};

struct ChildLaunch {
    std::string program;                 // a path, not looked up in PATH
    std::vector<std::string> arguments;  // after argument 0, the program
    std::string standardInput = "/dev/null";
    std::string standardOutput = "/dev/null";  // created or emptied
    std::string standardError = "/dev/null";   // created or emptied
    // Above 0: standard output is captured instead, up to this many bytes.
    std::size_t captureLimit = 0;
    std::string workingFolder;  // empty: this process's
    Limits limits;
    // The run lasts until every process it started has ended (a solution);
    // false: it ends with the program, and what it left running is killed
    // (a checker).
    bool awaitDescendants = false;
};

enum class ChildEnd { NotStarted, Exited, Signalled, TimedOut, Stopped };

struct ChildResult {
    ChildEnd end = ChildEnd::NotStarted;
    int status = 0;         // the exit code or the signal number
    std::string problem;    // why it did not start, or could not be followed
    int startError = 0;     // the error of executing the program, when that is why
    std::string captured;   // its standard output, when captured
    double cpuSeconds = 0;  // of every process of the run
    double wallSeconds = 0;
};

ChildResult runChild(const ChildLaunch& launch);

// The path a shell would run for a command's first word: a word with a
// slash as that path, any other the first executable of that name in PATH;
// empty when there is none. Always absolute, so that it still holds in
// another working folder.
std::string programPath(const std::string& word);

// The path from the root for a path from this process's working folder.
std::string absolutePath(const std::string& path);

// Asks every running and future runChild to end its child at once (ended
// as Stopped); safe to call from a signal handler.
void requestStop();
bool stopRequested();

}  // namespace batchjudge
