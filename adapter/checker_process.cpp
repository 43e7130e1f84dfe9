#include "checker_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "checkbase/platform.h"
#include "child_start.h"
#include "run_guard.h"

namespace adapter {

namespace {

// The steps of the child between fork and exec, for the message of the one
// that failed.
enum ChildStep : int { JoinGroup, OpenNull, PlaceDescriptors, PassDescriptor, Exec };

CheckerRun notStarted(const std::string& what, const std::string& checker, int error) {
    CheckerRun run;
    run.end = ProcessEnd::NotStarted;
    run.startProblem = "cannot " + what + " the checker " + checker + ": " + errorText(error);
    return run;
}

std::string actionOf(int step) {
    switch (step) {
        case JoinGroup: return "put into its process group";
        case OpenNull: return "open /dev/null as standard input of";
        case PlaceDescriptors: return "set up the standard input and output of";
        case PassDescriptor: return "pass a file to";
        default: break;
    }
    return "start";
}

// The guard of the checker's process group, which it leads: it outlives the
// adapter however the adapter ends, and when the adapter is gone (the only
// write end of `watched` closes with it) or has done with the checker (it
// closes that end), it kills the whole group, every process the checker
// started in it included, and itself with them. It ignores the stop
// signals passed on to the group, holds no descriptor but its pipe and
// writes nothing.
[[noreturn]] void becomeGuard(int watched) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) std::signal(signal, SIG_IGN);
    setpgid(0, 0);
    if (dup2(watched, STDIN_FILENO) < 0) kill(0, SIGKILL);
    closeFrom(1);
    // Nothing is ever written to the pipe: the end of it, or an error, is
    // the sign.
    char byte;
    for (;;) {
        ssize_t got = read(STDIN_FILENO, &byte, 1);
        if (got == 0 || (got < 0 && errno != EINTR)) break;
    }
    kill(0, SIGKILL);
    _exit(0);
}

// The checker's side, between fork and exec: only calls that are safe there.
// It joins the guard's process group. A failure is reported through
// `report` as the step and its errno value.
[[noreturn]] void becomeChecker(const char* path, char* const* argv, const std::vector<int>& passed, int consoleFd,
                                int report, pid_t adapter, pid_t group) {
    resetSignalsForChild();
    if (setpgid(0, group) != 0 && getpgrp() != group) reportStartFailure(report, JoinGroup, errno);
    // Dies with the adapter; if the adapter is already gone, it must not start.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != adapter) _exit(127);
    int empty = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (empty < 0) reportStartFailure(report, OpenNull, errno);
    // Standard error stays the adapter's.
    int standard[] = {empty, consoleFd, STDERR_FILENO};
    if (!placeDescriptors(standard, 3)) reportStartFailure(report, PlaceDescriptors, errno);
    for (int fd : passed) {
        if (fcntl(fd, F_SETFD, 0) < 0) reportStartFailure(report, PassDescriptor, errno);
    }
    executeOrReport(path, argv, report, Exec);
}

long long nowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Takes what the console pipe holds now, without waiting; false at its end.
bool takeConsole(int fd, CheckerRun& run) {
    char block[4096];
    for (;;) {
        ssize_t got = checkbase::readRetrying(fd, block, sizeof block);
        if (got == 0) return false;
        if (got < 0) return errno == EAGAIN || errno == EWOULDBLOCK;
        const auto size = static_cast<std::size_t>(got);
        const std::size_t room = ConsoleLimit - run.console.size();
        if (size > room) run.consoleCut = true;
        run.console.append(block, size < room ? size : room);
    }
}

// Whether the child has ended (it is left unreaped, so that its process
// group cannot be reused while a signal may still be sent to it); -1 with
// errno when waitid failed.
int hasEnded(pid_t child) {
    siginfo_t info{};
    if (waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
        return errno == EINTR ? 0 : -1;
    }
    return info.si_pid == child ? 1 : 0;
}

// Watches the checker until it ends: its console is taken as it comes, and
// a stop signal gives it StopGraceMs before SIGKILL. The problem of a
// failing wait, or empty.
std::string watch(pid_t child, pid_t group, int console, CheckerRun& run, const HeldSignals& held) {
    bool consoleOpen = true;
    long long killAt = -1;  // when a stop came: the time of SIGKILL
    bool killed = false;
    std::string problem;
    for (;;) {
        if (stopSignal() != 0 && killAt < 0) killAt = nowMs() + StopGraceMs;
        if (killAt >= 0 && !killed && nowMs() >= killAt) {
            kill(-group, SIGKILL);
            killed = true;
        }
        int ended = hasEnded(child);
        if (ended < 0) {
            problem = "cannot wait for the checker: waitid: " + errorText(errno);
            kill(-group, SIGKILL);
            return problem;
        }
        if (ended == 1) break;
        int timeout = killAt >= 0 && !killed ? static_cast<int>(killAt - nowMs()) : -1;
        if (timeout < -1) timeout = 0;
        pollfd watched{consoleOpen ? console : -1, POLLIN, 0};
        int ready = waitWithSignals(held, &watched, 1, timeout);
        if (ready < 0 && errno != EINTR) {
            problem = "cannot wait for the checker: ppoll: " + errorText(errno);
            kill(-group, SIGKILL);
            return problem;
        }
        if (ready > 0 && watched.revents != 0) consoleOpen = takeConsole(console, run);
    }
    // What the checker wrote is in the pipe; a process it left behind ends
    // with it and writes no more.
    kill(-group, SIGKILL);
    if (consoleOpen) takeConsole(console, run);
    return problem;
}

int reap(pid_t child, int& status) {
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return errno;
    }
    return 0;
}

// Starts the guard of the checker's process group: the group's id (the
// guard's), its end of the pipe in `watched`; -1 with errno on failure.
pid_t startGuard(int& watched) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return -1;
    pid_t guard = fork();
    if (guard == 0) becomeGuard(ends[0]);
    int error = errno;
    close(ends[0]);
    if (guard < 0) {
        close(ends[1]);
        errno = error;
        return -1;
    }
    setpgid(guard, guard);  // also here, so that the checker finds the group
    watched = ends[1];
    return guard;
}

// Tells the guard that the adapter has done with the group, and reaps it.
void stopGuard(pid_t guard, int watched) {
    close(watched);
    int status = 0;
    reap(guard, status);
}

}  // namespace

CheckerRun spawnChecker(const std::string& checker, const std::vector<std::string>& arguments,
                        const std::vector<int>& passed) {
    std::vector<std::string> texts;
    texts.push_back(checker);
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(texts.size() + 1);
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);

    // Both pipes close on exec; the child's standard output is a duplicate.
    // The adapter's end of the console never blocks: it is read as it comes.
    int console[2];
    int report[2];
    if (pipe2(console, O_CLOEXEC) != 0) return notStarted("create the console pipe for", checker, errno);
    if (pipe2(report, O_CLOEXEC) != 0) {
        int error = errno;
        close(console[0]);
        close(console[1]);
        return notStarted("create the start-report pipe for", checker, error);
    }
    const int consoleFlags = fcntl(console[0], F_GETFL);
    if (consoleFlags < 0 || fcntl(console[0], F_SETFL, consoleFlags | O_NONBLOCK) != 0) {
        int error = errno;
        for (int fd : {console[0], console[1], report[0], report[1]}) close(fd);
        return notStarted("set up the console pipe for", checker, error);
    }
    const pid_t adapterPid = getpid();
    // A stop signal that comes while the child is being made waits until
    // the child is known, and then reaches it; from then on the signals
    // come only inside the watch's waits.
    HeldSignals held;
    holdSignals(held);
    int watched = -1;
    const pid_t group = startGuard(watched);
    pid_t child = group < 0 ? -1 : fork();
    if (child == 0) becomeChecker(checker.c_str(), argv.data(), passed, console[1], report[1], adapterPid, group);
    int forkError = errno;
    if (child > 0) {
        setpgid(child, group);  // also here, so that no signal finds the checker outside the group
        guardChecker(group);
        // A stop that came before the checker was known reaches it now.
        if (int signal = stopSignal(); signal != 0) kill(-group, signal);
    }
    close(console[1]);
    close(report[1]);
    if (child < 0) {
        if (group > 0) stopGuard(group, watched);
        releaseSignals(held);
        close(console[0]);
        close(report[0]);
        return notStarted(group < 0 ? "start the guard of" : "fork for", checker, forkError);
    }

    StartFailure start = readStartFailure(report[0]);
    close(report[0]);
    CheckerRun run;
    std::string watchProblem = watch(child, group, console[0], run, held);
    close(console[0]);
    stopGuard(group, watched);
    guardChecker(0);
    int status = 0;
    int reapError = reap(child, status);
    releaseSignals(held);
    if (!watchProblem.empty()) {
        run.end = ProcessEnd::NotStarted;
        run.startProblem = watchProblem;
        return run;
    }
    if (reapError != 0) return notStarted("wait for", checker, reapError);
    if (start.error != 0) return notStarted(actionOf(start.step), checker, start.error);
    if (WIFSIGNALED(status)) {
        run.end = ProcessEnd::Signalled;
        run.status = WTERMSIG(status);
    } else {
        run.end = ProcessEnd::Exited;
        run.status = WEXITSTATUS(status);
    }
    return run;
}

}  // namespace adapter
