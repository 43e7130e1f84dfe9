// Runs a program as a child process under resource limits: the one process
// runner of the tools (validator-adapter runs its checker with it,
// batch-judge its solutions, compilers and checkers). Each tool keeps only
// its policy: which files the program gets, its limits, how a stop request
// reaches it.
//
// Each run has a keeper: a process of its own between this one and the
// program, which is the child subreaper of everything the program starts,
// so that every descendant (a double fork, a setsid and a new process group
// included) stays its descendant. The keeper waits for every process of the
// run, its CPU time is the CPU time of them all, and when the run ends (by
// its wall-clock limit, its memory limit, a stop request, the end of this
// process or, for a program that does not await its descendants, the
// program's own end) the keeper kills them all: the program's process
// group, then every child it has, again and again until none is left. The
// program is executed directly, never through a shell.
//
// Memory is the peak resident memory of the program (the kernel's high-water
// mark), not its address space: a virtual machine or a runtime with threads
// reserves far more address space than it ever touches. The keeper looks at
// it every few milliseconds and ends a run that is over its limit; the
// stack is limited only when asked, never by the memory limit.
//
// This bounds the setter's own programs; it is no sandbox for untrusted
// code: what was never a descendant (a process started for it by another
// service) or what kills the keeper escapes.
#pragma once

#include <poll.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace judging {

struct ProcessLimits {
    double cpuSeconds = 0;          // 0: none
    double wallSeconds = 0;         // 0: none
    std::uint64_t memoryBytes = 0;  // peak resident memory; 0: none
    std::uint64_t stackBytes = 0;   // 0: unlimited
    std::uint64_t fileBytes = 0;    // the largest file it may write; 0: none
};

// How a stop request reaches a run. By default (the stop flag below), the
// run is ended at once.
struct StopPolicy {
    // The stop signal received so far, or 0; it is passed on to the
    // program's process group (with SIGCONT, so that a stopped program takes
    // it), and the run is ended graceMilliseconds later. Empty: the flag.
    std::function<int()> signal;
    int graceMilliseconds = 0;
    // Waits as poll(2) does; empty: poll(2). A caller that holds signals
    // lets them in here, so that none comes unseen before a wait.
    std::function<int(pollfd*, nfds_t, int)> wait;
};

struct ProcessLaunch {
    std::string program;                 // a path, not looked up in PATH
    std::vector<std::string> arguments;  // after argument 0, the program
    std::string shownName;               // in messages; empty: the program's path
    std::string standardInput = "/dev/null";
    std::string standardOutput = "/dev/null";  // created or emptied
    std::string standardError = "/dev/null";   // created or emptied
    // Standard error is this process's own instead.
    bool shareStandardError = false;
    // How the named files are opened, the tool's policy (batch-judge never
    // waits on a FIFO a program left); each gives a descriptor that closes
    // on exec, or -1 with the reason in problem. Empty: open(2), for
    // writing created or emptied.
    std::function<int(const std::string& path, std::string& problem)> openForReading;
    std::function<int(const std::string& path, std::string& problem)> openForWriting;
    // Above 0: standard output is captured instead, up to this many bytes.
    std::size_t captureLimit = 0;
    // Descriptors of this process that stay open in the program under
    // their numbers (3 and above); every other one is closed there.
    std::vector<int> passedDescriptors;
    std::string workingFolder;  // empty: this process's
    ProcessLimits limits;
    // The run lasts until every process it started has ended (a solution);
    // false: it ends with the program, and what it left running is killed
    // (a checker).
    bool awaitDescendants = false;
    StopPolicy stop;
};

enum class RunEnding { NotStarted, Exited, Signalled, TimedOut, OverMemory, Stopped };

// The end of a run.
struct RunRecord {
    RunEnding ending = RunEnding::NotStarted;
    int status = 0;            // the exit code or the signal number
    std::string problem;       // why it did not start, or could not be followed
    int startError = 0;        // the error of executing the program, when that is why
    std::string captured;      // its standard output, when captured
    bool capturedCut = false;  // it wrote more than was captured
    double cpuSeconds = 0;     // of every process of the run
    double wallSeconds = 0;
    std::uint64_t peakMemoryBytes = 0;  // the largest resident memory of a process of the run
};

RunRecord runProcess(const ProcessLaunch& launch);

// The path a shell would run for a command's first word: a word with a
// slash as that path, any other the first executable of that name in PATH;
// empty when there is none. Always absolute, so that it still holds in
// another working folder.
std::string programPath(const std::string& word);

// The path from the root for a path from this process's working folder.
std::string absolutePath(const std::string& path);

// Asks every running and future run under the default stop policy to end
// at once (ended as Stopped); safe to call from a signal handler.
void requestStop();
bool stopRequested();

}  // namespace judging

// batch-judge's code names them in its own namespace.
namespace batchjudge {
using judging::absolutePath;
using judging::ProcessLaunch;
using judging::ProcessLimits;
using judging::programPath;
using judging::requestStop;
using judging::RunEnding;
using judging::runProcess;
using judging::RunRecord;
using judging::stopRequested;
}  // namespace batchjudge
