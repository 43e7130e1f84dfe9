#include "run_keeper.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <string_view>

#include "checkbase/platform.h"
#include "child_start.h"

namespace judging {

namespace {

// While the keeper kills a run, it looks for new children this often.
constexpr int KillPollMilliseconds = 20;
// Under a memory limit, the keeper looks at the program's memory this often.
constexpr int MemoryPollMilliseconds = 5;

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

// One run as the keeper received it.
struct KeptRun {
    RunRequest request;
    const char* program = nullptr;
    const char* folder = nullptr;  // empty: the keeper's
    char* argv[ArgumentLimit + 1] = {};
    int fds[RequestDescriptors + PassedLimit] = {};
    int fdCount = 0;

    int input() const { return fds[0]; }
    int output() const { return fds[1]; }
    int error() const { return fds[2]; }
    int control() const { return fds[3]; }
    int report() const { return fds[4]; }
};

// Static: the keeper allocates nothing, as it may be the copy of a process
// whose other threads held the allocator's locks.
char requestText[RequestTextLimit];
KeptRun current;

// The steps of the program before exec whose failure the keeper reports
// as the run's start error.
enum ProgramStep : int { PlaceDescriptors, EnterFolder, Exec };

// In the program: its standard three on 0 to 2, the passed ones under
// their numbers, the start report above them all (closed on exec), every
// other descriptor closed. False, with errno set, when a copy failed.
bool placeProgramDescriptors(const KeptRun& run, int& report) {
    const RunRequest& request = run.request;
    int highest = 2;
    for (int i = 0; i < request.passedCount; ++i) highest = std::max(highest, request.passedTargets[i]);
    const int reportPlace = highest + 1;
    constexpr std::size_t Most = 3 + PassedLimit + 1;
    int sources[Most];
    int places[Most];
    std::size_t count = 0;
    for (int i = 0; i < 3; ++i) {
        sources[count] = run.fds[i];
        places[count++] = i;
    }
    for (int i = 0; i < request.passedCount; ++i) {
        sources[count] = run.fds[RequestDescriptors + i];
        places[count++] = request.passedTargets[i];
    }
    sources[count] = report;
    places[count++] = reportPlace;
    // A source where another is to be placed moves above them all first,
    // so that no placement overwrites one still to be placed.
    for (std::size_t i = 0; i < count; ++i) {
        if (sources[i] <= reportPlace) sources[i] = fcntl(sources[i], F_DUPFD_CLOEXEC, reportPlace + 1);
        if (sources[i] < 0) return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (dup2(sources[i], places[i]) < 0) return false;
    }
    report = reportPlace;
    closeAllBut(places, count);
    return fcntl(reportPlace, F_SETFD, FD_CLOEXEC) == 0;
}

void setProgramLimits(const RunRequest& request) {
    if (request.cpuSeconds > 0) {
        // Whole seconds; the exact limit is judged on the time used. The
        // hard limit a second later kills a program that ignores SIGXCPU.
        auto whole = static_cast<rlim_t>(std::ceil(request.cpuSeconds));
        rlimit limit{whole, whole + 1};
        setrlimit(RLIMIT_CPU, &limit);
    }
    // The stack is its own limit: tied to the memory limit it would be the
    // size of every thread's stack, which threaded runtimes cannot reserve.
    if (request.stackBytes > 0) {
        setLimit(RLIMIT_STACK, request.stackBytes);
    } else {
        liftLimit(RLIMIT_STACK);
    }
    if (request.fileBytes > 0) setLimit(RLIMIT_FSIZE, request.fileBytes);
    setLimit(RLIMIT_CORE, 0);
}

// In the program between vfork and exec, which shares the keeper's memory:
// only system calls; a failure is reported through `report`.
[[noreturn]] void becomeProgram(const KeptRun& run, int report, pid_t keeper) {
    setpgid(0, 0);
    // Dies with its keeper; if the keeper is already gone, it must not start.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != keeper) _exit(127);
    if (!placeProgramDescriptors(run, report)) adapter::reportStartFailure(report, PlaceDescriptors, errno);
    setProgramLimits(run.request);
    // The tools ignore SIGPIPE and SIGXFSZ; the program gets the usual
    // defaults and no blocked signal.
    constexpr int Ignored[] = {SIGPIPE, SIGXFSZ, SIGCHLD};
    sigset_t none;
    sigemptyset(&none);
    adapter::resetSignals(Ignored, 3, none);
    if (run.folder[0] != '\0' && chdir(run.folder) != 0) adapter::reportStartFailure(report, EnterFolder, errno);
    adapter::executeOrReport(run.program, run.argv, report, Exec);
}

// Starts the program; the error that kept it from being executed, or 0.
int startProgram(const KeptRun& run, pid_t& program) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return errno;
    pid_t keeper = getpid();
    program = vfork();
    if (program == 0) becomeProgram(run, ends[1], keeper);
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

// What the keeper counts of a run while it reaps it.
struct RunCount {
    KeeperReport report;
    std::uint64_t reapedPeak = 0;  // KiB, the largest of the reaped processes
};

// Reaps every process of the run that has ended, counting its processor
// time and memory; false when none is left.
bool reapEnded(const KeptRun& run, pid_t program, RunCount& count, bool& ending) {
    for (;;) {
        int status = 0;
        rusage usage{};
        pid_t ended = wait4(-1, &status, WNOHANG, &usage);
        if (ended > 0) {
            count.report.cpuMicroseconds += (std::int64_t{usage.ru_utime.tv_sec} + usage.ru_stime.tv_sec) * 1000000 +
                                            usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
            count.reapedPeak = std::max(count.reapedPeak, static_cast<std::uint64_t>(usage.ru_maxrss));
            if (ended == program) {
                count.report.waitStatus = status;
                if (run.request.awaitDescendants == 0) ending = true;
            }
            continue;
        }
        if (ended < 0 && errno == EINTR) continue;
        return ended == 0;  // ECHILD: every process of the run is gone
    }
}

// Starts the run's program, reaps every process of the run as it ends,
// and kills them all when the run is to end; then reports.
void keepRun(const KeptRun& run, int childEndFd, std::uint64_t keeperPeak) {
    RunCount count;
    const std::uint64_t limitKilobytes = run.request.memoryBytes / 1024;
    pid_t program = -1;
    count.report.startError = startProgram(run, program);
    if (program < 0) {
        sendReport(run.report(), count.report);
        return;
    }
    char statusPath[40];
    statusPathOf(program, statusPath);
    std::uint64_t sampledPeak = 0;
    bool ending = count.report.startError != 0;
    bool groupAlive = true;
    for (;;) {
        if (ending) killRun(program, groupAlive);
        if (!reapEnded(run, program, count, ending)) break;
        if (!ending) {
            sampledPeak = std::max(sampledPeak, peakKilobytesOf(statusPath));
            if (limitKilobytes > 0 && sampledPeak > limitKilobytes) {
                count.report.overMemory = 1;
                ending = true;
            }
        }
        if (ending) killRun(program, groupAlive);
        pollfd ready[2] = {{run.control(), POLLIN, 0}, {childEndFd, POLLIN, 0}};
        int wait = ending               ? KillPollMilliseconds
                   : limitKilobytes > 0 ? MemoryPollMilliseconds
                   : childEndFd < 0     ? 1
                                        : -1;
        poll(ready, childEndFd < 0 ? 1 : 2, wait);
        if (ready[0].revents != 0 && !ending) takeControl(run.control(), program, ending);
        if (childEndFd >= 0 && ready[1].revents != 0) {
            signalfd_siginfo info[8];
            while (checkbase::readRetrying(childEndFd, info, sizeof info) > 0) {
            }
        }
    }
    // The kernel's count for a process starts from the memory of the one it
    // was made from, the keeper: above that it is the run's own; at or
    // below, the largest high-water mark the keeper saw of the program is.
    count.report.peakKilobytes = count.reapedPeak > keeperPeak ? count.reapedPeak : sampledPeak;
    if (limitKilobytes > 0 && count.report.peakKilobytes > limitKilobytes) count.report.overMemory = 1;
    sendReport(run.report(), count.report);
}

void closeReceived(KeptRun& run) {
    for (int i = 0; i < run.fdCount; ++i) close(run.fds[i]);
    run.fdCount = 0;
}

// The texts into the run: the program, the folder, then the arguments.
bool takeTexts(KeptRun& run, std::size_t bytes) {
    const RunRequest& request = run.request;
    if (request.argumentCount < 1 || static_cast<std::size_t>(request.argumentCount) > ArgumentLimit) return false;
    if (bytes == 0 || requestText[bytes - 1] != '\0') return false;
    std::size_t at = 0;
    auto next = [&]() -> char* {
        if (at >= bytes) return nullptr;
        char* text = requestText + at;
        at += std::strlen(text) + 1;
        return text;
    };
    run.program = next();
    run.folder = next();
    for (int i = 0; i < request.argumentCount; ++i) {
        run.argv[i] = next();
        if (run.argv[i] == nullptr) return false;
    }
    run.argv[request.argumentCount] = nullptr;
    return run.program != nullptr && run.folder != nullptr;
}

// The next run from the socket; 0 at its end, -1 for a message that is no
// run (its descriptors closed), 1 for a run.
int receiveRun(int socket, KeptRun& run) {
    iovec parts[2] = {{&run.request, sizeof run.request}, {requestText, sizeof requestText}};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * (RequestDescriptors + PassedLimit))];
    msghdr message{};
    message.msg_iov = parts;
    message.msg_iovlen = 2;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    ssize_t got = recvmsg(socket, &message, MSG_CMSG_CLOEXEC);
    if (got < 0 && errno == EINTR) return -1;
    if (got <= 0) return 0;
    run.fdCount = 0;
    for (cmsghdr* part = CMSG_FIRSTHDR(&message); part != nullptr; part = CMSG_NXTHDR(&message, part)) {
        if (part->cmsg_level != SOL_SOCKET || part->cmsg_type != SCM_RIGHTS) continue;
        std::size_t count = (part->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        for (std::size_t i = 0; i < count && run.fdCount < RequestDescriptors + static_cast<int>(PassedLimit); ++i) {
            std::memcpy(&run.fds[run.fdCount++], CMSG_DATA(part) + i * sizeof(int), sizeof(int));
        }
    }
    auto size = static_cast<std::size_t>(got);
    bool whole = (message.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) == 0 && size >= sizeof run.request &&
                 run.request.textBytes == size - sizeof run.request && run.request.passedCount >= 0 &&
                 static_cast<std::size_t>(run.request.passedCount) <= PassedLimit &&
                 run.fdCount == RequestDescriptors + run.request.passedCount;
    if (!whole || !takeTexts(run, size - sizeof run.request)) {
        closeReceived(run);
        return -1;
    }
    return 1;
}

}  // namespace

void keepRuns(int socket) {
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    // Every signal stays blocked in the keeper; the ends of its children
    // are read from a signalfd.
    sigset_t childEnds;
    sigemptyset(&childEnds);
    sigaddset(&childEnds, SIGCHLD);
    int childEndFd = signalfd(-1, &childEnds, SFD_CLOEXEC | SFD_NONBLOCK);
    const std::uint64_t keeperPeak = peakKilobytesOf("/proc/self/status");
    for (;;) {
        int received = receiveRun(socket, current);
        if (received == 0) _exit(0);
        if (received < 0) continue;
        keepRun(current, childEndFd, keeperPeak);
        closeReceived(current);
    }
}

}  // namespace judging
