// The keeper of the process runner (process_run.h): a process of its own,
// one for each thread that runs programs, that lives from that thread's
// first run to its end and runs one program after another. The thread
// sends it each run as one message on a socket, with the run's files and
// pipes attached; the keeper starts the program, watches and reaps every
// process of the run, ends the run when asked (its control pipe) or when
// it is over its memory, and tells how it went (its report pipe) once
// every process of the run is gone. A keeper made from a copy of a process
// with many threads makes only system calls.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>

namespace judging {

// The most descriptors a run is passed beside its standard three.
constexpr std::size_t PassedLimit = 16;
// The most bytes of a run's texts (the program, its working folder and its
// arguments, each ended by a zero byte).
constexpr std::size_t RequestTextLimit = 128 * 1024;
// The most arguments.
constexpr std::size_t ArgumentLimit = 4096;

// The run as the keeper gets it; the texts follow it in the message, and
// the descriptors come with it: standard input, output and error, the
// control pipe's reading end, the report pipe's writing end, then the
// passed ones.
struct RunRequest {
    double cpuSeconds = 0;
    std::uint64_t memoryBytes = 0;
    std::uint64_t stackBytes = 0;
    std::uint64_t fileBytes = 0;
    int awaitDescendants = 0;
    int argumentCount = 0;  // argument 0, the program, included
    int passedCount = 0;
    int passedTargets[PassedLimit] = {};  // the numbers the passed ones have in the program
    std::uint32_t textBytes = 0;
};

constexpr int RequestDescriptors = 5;  // before the passed ones

// What the keeper tells of a run when every process of it is gone.
struct KeeperReport {
    int startError = 0;  // why the program could not be started; 0 when it was
    int waitStatus = 0;  // the program's own, as wait(2) gives it
    int overMemory = 0;  // ended by the keeper at the memory limit
    std::int64_t cpuMicroseconds = 0;
    std::uint64_t peakKilobytes = 0;
};

// In a child made by fork: keeps runs from the socket until it closes.
[[noreturn]] void keepRuns(int socket);

}  // namespace judging
