#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "checkbase/platform.h"
#include "child_start.h"
#include "error_text.h"
#include "file_opening.h"

extern char** environ;

namespace batchjudge {

namespace {

// Set by a signal handler and read by every worker thread.
std::atomic<bool> stopFlag{false};
static_assert(std::atomic<bool>::is_always_lock_free, "a stop request is made from a signal handler");

// A stop request is looked at this often while a child runs.
constexpr int StopPollMilliseconds = 100;
// While the keeper kills a run, it looks for new children this often.
constexpr int KillPollMilliseconds = 20;

// The keeper's descriptors once it has set itself up: the program's
// standard input, output and error on 0, 1 and 2, then these.
constexpr int ControlFd = 3;  // readable (a byte or the end): end the run now
constexpr int ReportFd = 4;   // the KeeperReport goes here
static_assert(ControlFd == 3 && ReportFd == 4, "after the standard three, in this order");

// What the keeper tells its parent when every process of the run is gone.
struct KeeperReport {
    int startError = 0;  // why the program could not be started; 0 when it was
    int waitStatus = 0;  // the program's own, as wait(2) gives it
    std::int64_t cpuMicroseconds = 0;
};

double monotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void setLimit(int resource, rlim_t value) {
    rlimit limit{value, value};
    setrlimit(resource, &limit);
}

// Everything the keeper and the program need, made before the fork: after
// it, in a copy of a process with many threads, only system calls are made.
struct RunPlan {
    const ChildLaunch* launch = nullptr;
    char* const* argv = nullptr;
    int inputFd = -1;
    int outputFd = -1;
    int errorFd = -1;
    int controlFd = -1;
    int reportFd = -1;
    sigset_t programSignals{};  // the mask the program starts with
};

// The steps of the program before exec whose failure the keeper reports
// as the run's start error.
enum ProgramStep : int { EnterFolder, Exec };

// In the program between vfork and exec, which shares the keeper's memory:
// only system calls; a failure is reported through `report`.
[[noreturn]] void becomeProgram(const RunPlan& plan, int report) {
    setpgid(0, 0);
    const Limits& limits = plan.launch->limits;
    if (limits.cpuSeconds > 0) {
        // Whole seconds; the exact limit is judged on the time used. The
        // hard limit a second later kills a program that ignores SIGXCPU.
        rlim_t whole = static_cast<rlim_t>(std::ceil(limits.cpuSeconds));
        rlimit limit{whole, whole + 1};
        setrlimit(RLIMIT_CPU, &limit);
    }
    if (limits.memoryBytes > 0) {
        setLimit(RLIMIT_AS, limits.memoryBytes);
        setLimit(RLIMIT_STACK, limits.memoryBytes);
    }
    if (limits.fileBytes > 0) setLimit(RLIMIT_FSIZE, limits.fileBytes);
    setLimit(RLIMIT_CORE, 0);
    // batch-judge ignores SIGPIPE; the program gets the usual default.
    constexpr int Ignored[] = {SIGPIPE};
    adapter::resetSignals(Ignored, 1, plan.programSignals);
    if (!plan.launch->workingFolder.empty() && chdir(plan.launch->workingFolder.c_str()) != 0) {
        adapter::reportStartFailure(report, EnterFolder, errno);
    }
    adapter::executeOrReport(plan.launch->program.c_str(), plan.argv, report, Exec);
}

// Puts the descriptors where the keeper wants them and closes every other
// one it inherited, so that no run holds another run's files or pipes.
bool arrangeDescriptors(const RunPlan& plan) {
    int wanted[] = {plan.inputFd, plan.outputFd, plan.errorFd, plan.controlFd, plan.reportFd};
    constexpr int Count = 5;
    if (!adapter::placeDescriptors(wanted, Count)) return false;
    adapter::closeFrom(Count);
    // The program keeps 0 to 2 and nothing else.
    for (int fd = ControlFd; fd < Count; ++fd) {
        if (fcntl(fd, F_SETFD, FD_CLOEXEC) != 0) return false;
    }
    return true;
}

// Starts the program; the error that kept it from being executed, or 0.
int startProgram(const RunPlan& plan, pid_t& program) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return errno;
    program = vfork();
    if (program == 0) becomeProgram(plan, ends[1]);
    int error = program < 0 ? errno : 0;
    close(ends[1]);
    // vfork returns once the program has executed or exited.
    if (program > 0) error = adapter::readStartFailure(ends[0]).error;
    close(ends[0]);
    return error;
}

// Sends SIGKILL to the program's process group while it has members, and
// to every child of the keeper: a process that left the group is killed
// once its parent is, when it becomes the keeper's child.
void killRun(pid_t program, bool& groupAlive) {
    if (groupAlive && kill(-program, SIGKILL) != 0 && errno == ESRCH) groupAlive = false;
    int fd = open("/proc/thread-self/children", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    char block[512];
    long pid = 0;
    for (;;) {
        ssize_t got = checkbase::readRetrying(fd, block, sizeof block);
        if (got <= 0) break;
        for (ssize_t i = 0; i < got; ++i) {
            char c = block[i];
            if (c >= '0' && c <= '9') {
                if (pid < INT_MAX / 10) pid = pid * 10 + (c - '0');
                continue;
            }
            if (pid > 0) kill(static_cast<pid_t>(pid), SIGKILL);
            pid = 0;
        }
    }
    if (pid > 0) kill(static_cast<pid_t>(pid), SIGKILL);
    close(fd);
}

// The keeper: starts the program, reaps every process of the run as it
// ends, and kills them all when the run is to end. Only system calls.
[[noreturn]] void keepRun(const RunPlan& plan) {
    KeeperReport report;
    if (!arrangeDescriptors(plan)) {
        // Told through the report pipe where it was inherited.
        report.startError = errno;
        checkbase::writeAllTo(plan.reportFd, {reinterpret_cast<const char*>(&report), sizeof report});
        _exit(0);
    }
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    // Every signal stays blocked in the keeper; the ends of its children
    // are read from a signalfd.
    sigset_t childEnds;
    sigemptyset(&childEnds);
    sigaddset(&childEnds, SIGCHLD);
    int childEndFd = signalfd(-1, &childEnds, SFD_CLOEXEC | SFD_NONBLOCK);

    pid_t program = -1;
    report.startError = startProgram(plan, program);
    if (program < 0) {
        checkbase::writeAllTo(ReportFd, {reinterpret_cast<const char*>(&report), sizeof report});
        _exit(0);
    }
    bool ending = report.startError != 0;
    bool groupAlive = true;
    for (;;) {
        if (ending) killRun(program, groupAlive);
        bool anyLeft = true;
        for (;;) {
            int status = 0;
            pid_t ended = waitpid(-1, &status, WNOHANG);
            if (ended > 0) {
                if (ended == program) {
                    report.waitStatus = status;
                    if (!plan.launch->awaitDescendants) ending = true;
                }
                continue;
            }
            if (ended < 0 && errno == EINTR) continue;
            anyLeft = ended == 0;  // ECHILD: every process of the run is gone
            break;
        }
        if (!anyLeft) break;
        if (ending) killRun(program, groupAlive);
        pollfd ready[2] = {{ControlFd, POLLIN, 0}, {childEndFd, POLLIN, 0}};
        int wait = ending ? KillPollMilliseconds : childEndFd < 0 ? 1 : -1;
        poll(ready, childEndFd < 0 ? 1 : 2, wait);
        if (ready[0].revents != 0) ending = true;
        if (childEndFd >= 0 && ready[1].revents != 0) {
            signalfd_siginfo info[8];
            while (checkbase::readRetrying(childEndFd, info, sizeof info) > 0) {
            }
        }
    }
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    report.cpuMicroseconds = (std::int64_t{usage.ru_utime.tv_sec} + usage.ru_stime.tv_sec) * 1000000 +
                             usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
    checkbase::writeAllTo(ReportFd, {reinterpret_cast<const char*>(&report), sizeof report});
    _exit(0);
}

// fork, not vfork: the keeper lives as long as the run. Signals stay
// blocked in it; the program gets the mask this thread had.
pid_t startKeeper(RunPlan& plan) {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &plan.programSignals);
    pid_t keeper = fork();
    if (keeper == 0) keepRun(plan);
    int error = errno;
    pthread_sigmask(SIG_SETMASK, &plan.programSignals, nullptr);
    errno = error;
    return keeper;
}

ChildResult notStartedBecause(const std::string& problem) {
    ChildResult result;
    result.problem = problem;
    return result;
}

ChildResult notStarted(const std::string& what, int error) { return notStartedBecause(what + ": " + errorText(error)); }

// Takes what is waiting in the pipe, keeping up to limit bytes in all;
// false at its end (or on an error), when it is closed.
bool drainPipe(int& fd, std::string& kept, std::size_t limit) {
    char block[4096];
    while (fd >= 0) {
        ssize_t got = checkbase::readRetrying(fd, block, sizeof block);
        if (got > 0) {
            std::size_t room = limit - kept.size();
            std::size_t take = static_cast<std::size_t>(got);
            kept.append(block, take < room ? take : room);
            continue;
        }
        if (got < 0 && errno == EAGAIN) return true;
        close(fd);
        fd = -1;
    }
    return false;
}

void closeIfOpen(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

// How the parent's side of a run ended.
struct Watch {
    bool reported = false;  // the keeper's report arrived
    bool timedOut = false;
    bool stopped = false;
    int pollError = 0;
    KeeperReport report;
};

// Waits for the keeper's report, taking the program's output from the
// capture pipe meanwhile; at the deadline, on a stop request or when the
// waiting fails, tells the keeper to end the run, and waits for the report
// all the same: it comes once every process of the run is gone. A run
// whose report came before the deadline was looked at is not timed out.
Watch watchRun(int& controlFd, int& reportFd, int& captureFd, double deadline, std::string& kept, std::size_t limit) {
    Watch watch;
    std::size_t got = 0;
    auto* bytes = reinterpret_cast<char*>(&watch.report);
    auto readReport = [&] {
        ssize_t read = checkbase::readRetrying(reportFd, bytes + got, sizeof watch.report - got);
        if (read > 0) got += static_cast<std::size_t>(read);
        if (read <= 0 || got == sizeof watch.report) closeIfOpen(reportFd);
    };
    while (reportFd >= 0) {
        int wait = StopPollMilliseconds;
        if (controlFd >= 0 && deadline > 0) {
            double left = deadline - monotonicSeconds();
            if (left * 1000 < wait) wait = left > 0 ? static_cast<int>(left * 1000) + 1 : 0;
        }
        pollfd ready[2] = {{reportFd, POLLIN, 0}, {captureFd, POLLIN, 0}};
        if (poll(ready, 2, wait) < 0) {
            if (errno == EINTR) continue;
            // The run cannot be watched: ended, and its report awaited.
            watch.pollError = errno;
            closeIfOpen(controlFd);
            while (reportFd >= 0) readReport();
            break;
        }
        if (ready[1].revents != 0) drainPipe(captureFd, kept, limit);
        if (ready[0].revents != 0) {
            readReport();
            continue;
        }
        if (controlFd < 0) continue;
        if (stopFlag.load()) {
            watch.stopped = true;
        } else if (deadline > 0 && monotonicSeconds() >= deadline) {
            watch.timedOut = true;
        }
        // Closing the control pipe is the keeper's signal to end the run.
        if (watch.stopped || watch.timedOut) closeIfOpen(controlFd);
    }
    watch.reported = got == sizeof watch.report;
    return watch;
}

}  // namespace

void requestStop() { stopFlag.store(true); }
bool stopRequested() { return stopFlag.load(); }

std::string absolutePath(const std::string& path) {
    if (!path.empty() && path.front() == '/') return path;
    char here[4096];
    if (getcwd(here, sizeof here) == nullptr) return path;
    return std::string(here) + "/" + path;
}

std::string programPath(const std::string& word) {
    if (word.empty()) return {};
    if (word.find('/') != std::string::npos) return absolutePath(word);
    // Read once on the main thread, before any worker starts.
    const char* path = std::getenv("PATH");  // NOLINT(concurrency-mt-unsafe)
    std::string folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    for (;;) {
        std::size_t end = folders.find(':', start);
        std::string folder = folders.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + word;
        struct stat info {};
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(candidate.c_str(), X_OK) == 0) {
            return absolutePath(candidate);
        }
        if (end == std::string::npos) return {};
        start = end + 1;
    }
}

ChildResult runChild(const ChildLaunch& launch) {
    std::vector<std::string> texts;
    texts.push_back(launch.program);
    texts.insert(texts.end(), launch.arguments.begin(), launch.arguments.end());
    std::vector<char*> argv;
    argv.reserve(texts.size() + 1);
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);

    // Every descriptor closes on exec: other threads start children too.
    RunPlan plan;
    plan.launch = &launch;
    plan.argv = argv.data();
    int captureFd = -1;
    int controlWrite = -1;
    int reportRead = -1;
    auto closeAll = [&] {
        for (int* fd : {&plan.inputFd, &plan.outputFd, &plan.errorFd, &plan.controlFd, &plan.reportFd, &captureFd,
                        &controlWrite, &reportRead}) {
            closeIfOpen(*fd);
        }
    };
    std::string problem;
    plan.inputFd = openRegularForReading(launch.standardInput, problem);
    if (plan.inputFd < 0) return notStartedBecause(problem);
    // Captured output comes through a pipe that is read while the child
    // runs, so that no amount of it can stall the child.
    if (launch.captureLimit > 0) {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) {
            int error = errno;
            closeAll();
            return notStarted("cannot make a pipe for the output of " + launch.program, error);
        }
        captureFd = ends[0];
        plan.outputFd = ends[1];
        fcntl(captureFd, F_SETFL, O_NONBLOCK);
    } else {
        plan.outputFd = openForWriting(launch.standardOutput, problem);
        if (plan.outputFd < 0) {
            closeAll();
            return notStartedBecause(problem);
        }
    }
    plan.errorFd = openForWriting(launch.standardError, problem);
    if (plan.errorFd < 0) {
        closeAll();
        return notStartedBecause(problem);
    }
    int control[2];
    int report[2];
    if (pipe2(control, O_CLOEXEC) != 0) {
        int error = errno;
        closeAll();
        return notStarted("cannot make a pipe for the run of " + launch.program, error);
    }
    plan.controlFd = control[0];
    controlWrite = control[1];
    if (pipe2(report, O_CLOEXEC) != 0) {
        int error = errno;
        closeAll();
        return notStarted("cannot make a pipe for the run of " + launch.program, error);
    }
    reportRead = report[0];
    plan.reportFd = report[1];

    double start = monotonicSeconds();
    pid_t keeper = startKeeper(plan);
    int forkError = errno;
    // The keeper's ends are the keeper's alone now.
    for (int* fd : {&plan.inputFd, &plan.outputFd, &plan.errorFd, &plan.controlFd, &plan.reportFd}) closeIfOpen(*fd);
    if (keeper < 0) {
        closeAll();
        return notStarted("cannot start " + launch.program, forkError);
    }

    ChildResult result;
    double deadline = launch.limits.wallSeconds > 0 ? start + launch.limits.wallSeconds : 0;
    Watch watch = watchRun(controlWrite, reportRead, captureFd, deadline, result.captured, launch.captureLimit);
    while (waitpid(keeper, nullptr, 0) < 0 && errno == EINTR) {
    }
    drainPipe(captureFd, result.captured, launch.captureLimit);
    closeAll();
    result.wallSeconds = monotonicSeconds() - start;
    if (!watch.reported) {
        result.problem = "lost the run of " + launch.program + ": its keeper process ended";
        return result;
    }
    result.cpuSeconds = static_cast<double>(watch.report.cpuMicroseconds) * 1e-6;
    if (watch.report.startError != 0) {
        ChildResult unstarted = notStarted("cannot start " + launch.program, watch.report.startError);
        unstarted.startError = watch.report.startError;
        return unstarted;
    }
    int status = watch.report.waitStatus;
    if (watch.stopped) {
        result.end = ChildEnd::Stopped;
    } else if (watch.timedOut) {
        result.end = ChildEnd::TimedOut;
    } else if (watch.pollError != 0) {
        result.problem = "cannot wait for " + launch.program + ": " + errorText(watch.pollError);
    } else if (WIFSIGNALED(status)) {
        result.end = ChildEnd::Signalled;
        result.status = WTERMSIG(status);
    } else {
        result.end = ChildEnd::Exited;
        result.status = WEXITSTATUS(status);
    }
    return result;
}

}  // namespace batchjudge
