#include "process_run.h"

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

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "checkbase/platform.h"
#include "child_start.h"
#include "error_text.h"

extern char** environ;

namespace judging {

using adapter::errorText;

namespace {

// Set by a signal handler and read by every worker thread.
std::atomic<bool> stopFlag{false};
static_assert(std::atomic<bool>::is_always_lock_free, "a stop request is made from a signal handler");

// A stop request is looked at this often while a child runs.
constexpr int StopPollMilliseconds = 100;
// While the keeper kills a run, it looks for new children this often.
constexpr int KillPollMilliseconds = 20;
// Under a memory limit, the keeper looks at the program's memory this often.
constexpr int MemoryPollMilliseconds = 5;
// The most descriptors a run is passed.
constexpr std::size_t PassedLimit = 16;

// The keeper's descriptors once it has set itself up: the program's
// standard input, output and error on 0, 1 and 2, the passed descriptors
// under their numbers, then these two above them all.
struct KeeperFds {
    int control = 3;  // a byte: a signal to pass on; its end: end the run now
    int report = 4;   // the KeeperReport goes here
};

// What the keeper tells its parent when every process of the run is gone.
struct KeeperReport {
    int startError = 0;  // why the program could not be started; 0 when it was
    int waitStatus = 0;  // the program's own, as wait(2) gives it
    int overMemory = 0;  // ended by the keeper at the memory limit
    std::int64_t cpuMicroseconds = 0;
    std::uint64_t peakKilobytes = 0;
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

// As high as the hard limit lets it be.
void liftLimit(int resource) {
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0) return;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(resource, &limit);
}

// The kernel's high-water mark of a process's resident memory, in KiB
// ("VmHWM:" in /proc/PID/status); 0 when it cannot be read (a process
// that has ended). Only system calls: it is read in the keeper.
std::uint64_t peakKilobytesOf(const char* statusPath) {
    int fd = open(statusPath, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    char text[4096];
    ssize_t got = checkbase::readRetrying(fd, text, sizeof text - 1);
    close(fd);
    if (got <= 0) return 0;
    constexpr char Key[] = "\nVmHWM:";
    constexpr std::size_t KeyLength = sizeof Key - 1;
    const auto size = static_cast<std::size_t>(got);
    for (std::size_t at = 0; at + KeyLength <= size; ++at) {
        std::size_t k = 0;
        while (k < KeyLength && text[at + k] == Key[k]) ++k;
        if (k < KeyLength) continue;
        std::uint64_t value = 0;
        for (std::size_t i = at + KeyLength; i < size; ++i) {
            char c = text[i];
            if (c == ' ' || c == '\t') continue;
            if (c < '0' || c > '9') break;
            value = value * 10 + static_cast<std::uint64_t>(c - '0');
        }
        return value;
    }
    return 0;
}

// "/proc/PID/status" into the buffer, without allocating.
void statusPathOf(pid_t pid, char (&path)[40]) {
    char digits[16];
    int count = 0;
    auto value = static_cast<unsigned long>(pid);
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0 && count < 16);
    constexpr char Head[] = "/proc/";
    std::size_t at = 0;
    for (char c : std::string_view(Head)) path[at++] = c;
    while (count > 0) path[at++] = digits[--count];
    for (char c : std::string_view("/status")) path[at++] = c;
    path[at] = '\0';
}

// Everything the keeper and the program need, made before the fork: after
// it, in a copy of a process with many threads, only system calls are made.
struct RunPlan {
    const ProcessLaunch* launch = nullptr;
    char* const* argv = nullptr;
    int inputFd = -1;
    int outputFd = -1;
    int errorFd = -1;
    int controlFd = -1;
    int reportFd = -1;
    // Sorted, each 3 or above.
    int passed[PassedLimit] = {};
    std::size_t passedCount = 0;
    KeeperFds keeperFds;
    sigset_t programSignals{};  // the mask this thread had
};

// The steps of the program before exec whose failure the keeper reports
// as the run's start error.
enum ProgramStep : int { EnterFolder, PassDescriptor, Exec };

// In the program between vfork and exec, which shares the keeper's memory:
// only system calls; a failure is reported through `report`.
[[noreturn]] void becomeProgram(const RunPlan& plan, int report, pid_t keeper) {
    setpgid(0, 0);
    // Dies with its keeper; if the keeper is already gone, it must not start.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != keeper) _exit(127);
    const ProcessLimits& limits = plan.launch->limits;
    if (limits.cpuSeconds > 0) {
        // Whole seconds; the exact limit is judged on the time used. The
        // hard limit a second later kills a program that ignores SIGXCPU.
        rlim_t whole = static_cast<rlim_t>(std::ceil(limits.cpuSeconds));
        rlimit limit{whole, whole + 1};
        setrlimit(RLIMIT_CPU, &limit);
    }
    // The stack is its own limit: tied to the memory limit it would be
    // the size of every thread's stack, which threaded runtimes cannot
    // reserve.
    if (limits.stackBytes > 0) {
        setLimit(RLIMIT_STACK, limits.stackBytes);
    } else {
        liftLimit(RLIMIT_STACK);
    }
    if (limits.fileBytes > 0) setLimit(RLIMIT_FSIZE, limits.fileBytes);
    setLimit(RLIMIT_CORE, 0);
    // The tools ignore SIGPIPE and SIGXFSZ; the program gets the usual
    // defaults and no blocked signal.
    constexpr int Ignored[] = {SIGPIPE, SIGXFSZ, SIGCHLD};
    sigset_t none;
    sigemptyset(&none);
    adapter::resetSignals(Ignored, 3, none);
    for (std::size_t i = 0; i < plan.passedCount; ++i) {
        if (fcntl(plan.passed[i], F_SETFD, 0) != 0) adapter::reportStartFailure(report, PassDescriptor, errno);
    }
    if (!plan.launch->workingFolder.empty() && chdir(plan.launch->workingFolder.c_str()) != 0) {
        adapter::reportStartFailure(report, EnterFolder, errno);
    }
    adapter::executeOrReport(plan.launch->program.c_str(), plan.argv, report, Exec);
}

void closeRange(int first, int last) {
    if (first > last) return;
    if (close_range(static_cast<unsigned>(first), static_cast<unsigned>(last), 0) == 0) return;
    // A kernel without close_range: one by one, up to a bound.
    for (int fd = first; fd <= last && fd < 65536; ++fd) close(fd);
}

// Closes every descriptor from 3 on but those in kept (which it sorts).
void closeAllBut(int* kept, std::size_t count) {
    std::sort(kept, kept + count);
    int from = 3;
    for (std::size_t i = 0; i < count; ++i) {
        if (kept[i] < from) continue;
        closeRange(from, kept[i] - 1);
        from = kept[i] + 1;
    }
    adapter::closeFrom(from);
}

// Puts the descriptors where the keeper wants them and closes every other
// one it inherited, so that no run holds another run's files or pipes.
bool arrangeDescriptors(const RunPlan& plan) {
    const KeeperFds& fds = plan.keeperFds;
    int wanted[] = {plan.inputFd, plan.outputFd, plan.errorFd, plan.controlFd, plan.reportFd};
    const int places[] = {0, 1, 2, fds.control, fds.report};
    constexpr std::size_t Count = 5;
    int kept[PassedLimit + Count];
    std::size_t keptCount = 0;
    for (std::size_t i = 0; i < plan.passedCount; ++i) kept[keptCount++] = plan.passed[i];
    // What this run does not need goes first, which leaves room under a
    // tight limit of open files.
    for (int fd : wanted) kept[keptCount++] = fd;
    closeAllBut(kept, keptCount);
    // A descriptor where another is to be placed or passed moves above them
    // first, so that no placement overwrites one still to be placed.
    for (int& fd : wanted) {
        if (fd <= fds.report) fd = fcntl(fd, F_DUPFD_CLOEXEC, fds.report + 1);
        if (fd < 0) return false;
    }
    for (std::size_t i = 0; i < Count; ++i) {
        if (dup2(wanted[i], places[i]) < 0) return false;
    }
    // The program keeps 0 to 2 and the passed ones, nothing else.
    keptCount = 0;
    for (std::size_t i = 0; i < plan.passedCount; ++i) kept[keptCount++] = plan.passed[i];
    kept[keptCount++] = fds.control;
    kept[keptCount++] = fds.report;
    closeAllBut(kept, keptCount);
    for (int fd : {fds.control, fds.report}) {
        if (fcntl(fd, F_SETFD, FD_CLOEXEC) != 0) return false;
    }
    return true;
}

// Starts the program; the error that kept it from being executed, or 0.
int startProgram(const RunPlan& plan, pid_t& program) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return errno;
    pid_t keeper = getpid();
    program = vfork();
    if (program == 0) becomeProgram(plan, ends[1], keeper);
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

void sendReport(int fd, const KeeperReport& report) {
    checkbase::writeAllTo(fd, {reinterpret_cast<const char*>(&report), sizeof report});
}

// What came on the control pipe: each byte a signal for the program's
// process group, its end (or an error) the end of the run.
void takeControl(int control, pid_t program, bool& ending) {
    unsigned char signals[16];
    ssize_t got = checkbase::readRetrying(control, signals, sizeof signals);
    if (got <= 0) {
        ending = true;
        return;
    }
    for (ssize_t i = 0; i < got; ++i) {
        kill(-program, signals[i]);
        kill(-program, SIGCONT);
    }
}

// Reaps every process of the run that has ended; false when none is left.
bool reapEnded(const RunPlan& plan, pid_t program, KeeperReport& report, bool& ending) {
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
        return ended == 0;  // ECHILD: every process of the run is gone
    }
}

// The largest resident memory of the run: the kernel's count for the
// processes it has reaped, unless that is only the keeper's own (which a
// program's count starts from, as it was made from a copy of the keeper);
// then the largest high-water mark the keeper saw of the program.
std::uint64_t peakOfRun(std::uint64_t keeperPeak, std::uint64_t sampledPeak) {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    auto reaped = static_cast<std::uint64_t>(usage.ru_maxrss);
    return reaped > keeperPeak ? reaped : sampledPeak;
}

// The keeper: starts the program, reaps every process of the run as it
// ends, and kills them all when the run is to end. Only system calls.
[[noreturn]] void keepRun(const RunPlan& plan) {
    KeeperReport report;
    const KeeperFds& fds = plan.keeperFds;
    if (!arrangeDescriptors(plan)) {
        // Told through the report pipe where it was inherited.
        report.startError = errno;
        sendReport(plan.reportFd, report);
        _exit(0);
    }
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    // Every signal stays blocked in the keeper; the ends of its children
    // are read from a signalfd.
    sigset_t childEnds;
    sigemptyset(&childEnds);
    sigaddset(&childEnds, SIGCHLD);
    int childEndFd = signalfd(-1, &childEnds, SFD_CLOEXEC | SFD_NONBLOCK);

    std::uint64_t keeperPeak = peakKilobytesOf("/proc/self/status");
    const std::uint64_t limitKilobytes = plan.launch->limits.memoryBytes / 1024;
    pid_t program = -1;
    report.startError = startProgram(plan, program);
    if (program < 0) {
        sendReport(fds.report, report);
        _exit(0);
    }
    char statusPath[40];
    statusPathOf(program, statusPath);
    std::uint64_t sampledPeak = 0;
    bool ending = report.startError != 0;
    bool groupAlive = true;
    for (;;) {
        if (ending) killRun(program, groupAlive);
        if (!reapEnded(plan, program, report, ending)) break;
        if (!ending) {
            std::uint64_t peak = peakKilobytesOf(statusPath);
            if (peak > sampledPeak) sampledPeak = peak;
            if (limitKilobytes > 0 && sampledPeak > limitKilobytes) {
                report.overMemory = 1;
                ending = true;
            }
        }
        if (ending) killRun(program, groupAlive);
        pollfd ready[2] = {{fds.control, POLLIN, 0}, {childEndFd, POLLIN, 0}};
        int wait = ending               ? KillPollMilliseconds
                   : limitKilobytes > 0 ? MemoryPollMilliseconds
                   : childEndFd < 0     ? 1
                                        : -1;
        poll(ready, childEndFd < 0 ? 1 : 2, wait);
        if (ready[0].revents != 0 && !ending) takeControl(fds.control, program, ending);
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
    report.peakKilobytes = peakOfRun(keeperPeak, sampledPeak);
    if (limitKilobytes > 0 && report.peakKilobytes > limitKilobytes) report.overMemory = 1;
    sendReport(fds.report, report);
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

RunRecord notStarted(const std::string& what, int error) {
    RunRecord result;
    result.problem = what + ": " + errorText(error);
    return result;
}

// Takes what is waiting in the pipe, keeping up to limit bytes in all;
// false at its end (or on an error), when it is closed.
bool drainPipe(int& fd, RunRecord& record, std::size_t limit) {
    char block[4096];
    std::string& kept = record.captured;
    while (fd >= 0) {
        ssize_t got = checkbase::readRetrying(fd, block, sizeof block);
        if (got > 0) {
            std::size_t room = limit - kept.size();
            std::size_t take = static_cast<std::size_t>(got);
            if (take > room) record.capturedCut = true;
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

// The parent's ends of a run's pipes.
struct RunPipes {
    int control = -1;
    int report = -1;
    int capture = -1;
};

// How the parent's side of a run ended.
struct Watch {
    bool reported = false;  // the keeper's report arrived
    bool timedOut = false;
    bool stopped = false;
    int pollError = 0;
    double killAt = 0;  // after a stop signal was passed on: when the run ends
    KeeperReport report;
};

// Looks for a stop request: passed on to the program with a grace period,
// or the end of the run at once.
void lookForStop(const StopPolicy& stop, RunPipes& pipes, Watch& watch) {
    if (pipes.control < 0) return;
    if (!watch.stopped) {
        int signal = stop.signal ? stop.signal() : stopFlag.load() ? SIGKILL : 0;
        if (signal == 0) return;
        watch.stopped = true;
        auto byte = static_cast<unsigned char>(signal);
        if (stop.graceMilliseconds > 0 && signal != SIGKILL &&
            checkbase::writeAllTo(pipes.control, {reinterpret_cast<const char*>(&byte), 1})) {
            watch.killAt = monotonicSeconds() + stop.graceMilliseconds * 1e-3;
            return;
        }
    } else if (monotonicSeconds() < watch.killAt) {
        return;
    }
    // Closing the control pipe is the keeper's signal to end the run.
    closeIfOpen(pipes.control);
}

// How long the next wait may last.
int waitMilliseconds(const RunPipes& pipes, const Watch& watch, double deadline) {
    int wait = StopPollMilliseconds;
    if (pipes.control < 0) return wait;
    for (double until : {deadline, watch.killAt}) {
        if (until <= 0) continue;
        double left = until - monotonicSeconds();
        if (left * 1000 < wait) wait = left > 0 ? static_cast<int>(left * 1000) + 1 : 0;
    }
    return wait;
}

// Waits for the keeper's report, taking the program's output from the
// capture pipe meanwhile; at the deadline, on a stop request or when the
// waiting fails, tells the keeper to end the run, and waits for the report
// all the same: it comes once every process of the run is gone. A run
// whose report came before the deadline was looked at is not timed out.
Watch watchRun(const ProcessLaunch& launch, RunPipes& pipes, double deadline, RunRecord& record) {
    Watch watch;
    std::size_t got = 0;
    auto* bytes = reinterpret_cast<char*>(&watch.report);
    auto readReport = [&] {
        ssize_t read = checkbase::readRetrying(pipes.report, bytes + got, sizeof watch.report - got);
        if (read > 0) got += static_cast<std::size_t>(read);
        if (read <= 0 || got == sizeof watch.report) closeIfOpen(pipes.report);
    };
    const StopPolicy& stop = launch.stop;
    while (pipes.report >= 0) {
        lookForStop(stop, pipes, watch);
        pollfd ready[2] = {{pipes.report, POLLIN, 0}, {pipes.capture, POLLIN, 0}};
        int wait = waitMilliseconds(pipes, watch, deadline);
        int count = stop.wait ? stop.wait(ready, 2, wait) : poll(ready, 2, wait);
        if (count < 0) {
            if (errno == EINTR) continue;
            // The run cannot be watched: ended, and its report awaited.
            watch.pollError = errno;
            closeIfOpen(pipes.control);
            while (pipes.report >= 0) readReport();
            break;
        }
        if (ready[1].revents != 0) drainPipe(pipes.capture, record, launch.captureLimit);
        if (ready[0].revents != 0) {
            readReport();
            continue;
        }
        if (pipes.control >= 0 && !watch.stopped && deadline > 0 && monotonicSeconds() >= deadline) {
            watch.timedOut = true;
            closeIfOpen(pipes.control);
        }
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

namespace {

const std::string& shownNameOf(const ProcessLaunch& launch) {
    return launch.shownName.empty() ? launch.program : launch.shownName;
}

// The launch's files, passed descriptors and pipes into the plan; empty
// when they are all there, or why not.
std::string preparePlan(const ProcessLaunch& launch, RunPlan& plan, RunPipes& pipes, int& error) {
    const std::string& shown = shownNameOf(launch);
    auto failed = [&](const std::string& what) {
        error = errno;
        return what;
    };
    if (launch.passedDescriptors.size() > PassedLimit) {
        errno = EMFILE;
        return failed("cannot pass so many files to " + shown);
    }
    int highest = 2;
    for (int fd : launch.passedDescriptors) {
        if (fd < 3) {
            errno = EBADF;
            return failed("cannot pass descriptor " + std::to_string(fd) + " to " + shown);
        }
        plan.passed[plan.passedCount++] = fd;
        highest = fd > highest ? fd : highest;
    }
    std::sort(plan.passed, plan.passed + plan.passedCount);
    plan.keeperFds = {highest + 1, highest + 2};
    plan.inputFd = open(launch.standardInput.c_str(), O_RDONLY | O_CLOEXEC);
    if (plan.inputFd < 0) return failed("cannot open " + launch.standardInput);
    // Captured output comes through a pipe that is read while the child
    // runs, so that no amount of it can stall the child.
    if (launch.captureLimit > 0) {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) return failed("cannot make a pipe for the output of " + shown);
        pipes.capture = ends[0];
        plan.outputFd = ends[1];
        fcntl(pipes.capture, F_SETFL, O_NONBLOCK);
    } else {
        plan.outputFd = open(launch.standardOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (plan.outputFd < 0) return failed("cannot create " + launch.standardOutput);
    }
    plan.errorFd = launch.shareStandardError
                       ? fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0)
                       : open(launch.standardError.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (plan.errorFd < 0) return failed("cannot create " + launch.standardError);
    int control[2];
    int report[2];
    if (pipe2(control, O_CLOEXEC) != 0) return failed("cannot make a pipe for the run of " + shown);
    plan.controlFd = control[0];
    pipes.control = control[1];
    if (pipe2(report, O_CLOEXEC) != 0) return failed("cannot make a pipe for the run of " + shown);
    pipes.report = report[0];
    plan.reportFd = report[1];
    return {};
}

// The record of a run whose keeper reported.
void recordEnd(const ProcessLaunch& launch, const Watch& watch, RunRecord& result) {
    const std::string& shown = shownNameOf(launch);
    result.cpuSeconds = static_cast<double>(watch.report.cpuMicroseconds) * 1e-6;
    result.peakMemoryBytes = watch.report.peakKilobytes * 1024;
    int status = watch.report.waitStatus;
    if (watch.stopped) {
        result.ending = RunEnding::Stopped;
    } else if (watch.timedOut) {
        result.ending = RunEnding::TimedOut;
    } else if (watch.pollError != 0) {
        result.problem = "cannot wait for " + shown + ": " + errorText(watch.pollError);
    } else if (watch.report.overMemory != 0) {
        result.ending = RunEnding::OverMemory;
    } else if (WIFSIGNALED(status)) {
        result.ending = RunEnding::Signalled;
        result.status = WTERMSIG(status);
    } else {
        result.ending = RunEnding::Exited;
        result.status = WEXITSTATUS(status);
    }
    // The program's own end, for a run ended from outside.
    if (result.ending == RunEnding::Stopped || result.ending == RunEnding::OverMemory) {
        result.status = WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status);
    }
}

}  // namespace

RunRecord runProcess(const ProcessLaunch& launch) {
    const std::string& shown = shownNameOf(launch);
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
    RunPipes pipes;
    auto closeKeepers = [&] {
        for (int* fd : {&plan.inputFd, &plan.outputFd, &plan.errorFd, &plan.controlFd, &plan.reportFd}) {
            closeIfOpen(*fd);
        }
    };
    auto closeAll = [&] {
        closeKeepers();
        for (int* fd : {&pipes.control, &pipes.report, &pipes.capture}) closeIfOpen(*fd);
    };
    int error = 0;
    if (std::string problem = preparePlan(launch, plan, pipes, error); !problem.empty()) {
        closeAll();
        return notStarted(problem, error);
    }

    double start = monotonicSeconds();
    pid_t keeper = startKeeper(plan);
    int forkError = errno;
    // The keeper's ends are the keeper's alone now.
    closeKeepers();
    if (keeper < 0) {
        closeAll();
        return notStarted("cannot start " + shown, forkError);
    }

    RunRecord result;
    double deadline = launch.limits.wallSeconds > 0 ? start + launch.limits.wallSeconds : 0;
    Watch watch = watchRun(launch, pipes, deadline, result);
    while (waitpid(keeper, nullptr, 0) < 0 && errno == EINTR) {
    }
    drainPipe(pipes.capture, result, launch.captureLimit);
    closeAll();
    result.wallSeconds = monotonicSeconds() - start;
    if (!watch.reported) {
        result.problem = "lost the run of " + shown + ": its keeper process ended";
        return result;
    }
    if (watch.report.startError != 0) {
        RunRecord failed = notStarted("cannot start " + shown, watch.report.startError);
        failed.wallSeconds = result.wallSeconds;
        return failed;
    }
    recordEnd(launch, watch, result);
    return result;
}

}  // namespace judging
