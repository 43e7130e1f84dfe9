// What keeps the adapter's promises when it is stopped or fails on its own:
//
// - SIGTERM, SIGINT and SIGHUP are passed on to the checker's process group
//   (with SIGCONT, so that a stopped checker takes them); the adapter then
//   finishes its run, reports a judge error and ends by the signal it got
//   (see endByStopSignal). A checker still there StopGraceMs after the
//   signal is killed (checker_process.cpp). Once the judgement is settled
//   (the checker has ended), the stop signals are held to the end: one that
//   comes while the messages are written waits, and the adapter ends as
//   the judgement says (main.cpp, settle).
// - SIGPIPE and SIGXFSZ are ignored, so that a closed pipe or a file-size
//   limit is a failing write, reported like any other.
// - A fault of its own (out of memory, a crash, an abort) ends the checker,
//   fills the message file with the problem, prints it on standard error
//   and exits with the judge-error code. The adapter names no file of its
//   own anywhere (its files are unnamed), so nothing is left to remove.
//
// Every wait of the adapter goes through waitWithSignals, so that no stop
// signal can come unseen between a look at stopSignal() and the wait.
//
// The guard knows only what it is told below; everything it does from a
// signal handler is safe there.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/types.h>

#include <string>

namespace adapter {

// How long a checker has to end after a stop signal reached it before it is
// killed: one that ignores the signal or was stopped would keep the adapter.
inline constexpr int StopGraceMs = 200;

// Installs the handlers; judgeErrorExit is the exit code of a fault.
void installGuard(int judgeErrorExit);

// The message file a fault fills (-1: none; the message then goes to
// standard error only).
void guardMessageFile(int fd);
// The process group the running checker is in (0: none).
void guardChecker(pid_t group);

// The stop signal received so far, or 0.
int stopSignal();
// The judge error that reports the stop.
std::string stopProblem(int signal);
// Ends the adapter by the signal, as its sender asked.
[[noreturn]] void endByStopSignal(int signal);

// The signal mask and handlers a checker must start with: every signal
// unblocked and at its default. Safe between fork and exec.
void resetSignalsForChild();

// While held, the stop signals and SIGCHLD wait; waitWithSignals lets them
// in only during its wait, which they end.
struct HeldSignals {
    sigset_t previous;
};
void holdSignals(HeldSignals& held);
void releaseSignals(const HeldSignals& held);
// ppoll(2) on the descriptors for at most timeoutMs (negative: no limit)
// with the held signals let in: the count of ready descriptors, 0 at the
// time limit, or -1 with errno (EINTR when a signal came).
int waitWithSignals(const HeldSignals& held, pollfd* fds, nfds_t count, int timeoutMs);

}  // namespace adapter
