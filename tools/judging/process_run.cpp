#include "process_run.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "checkbase/platform.h"
#include "child_start.h"
#include "error_text.h"
#include "run_keeper.h"

namespace judging {

using adapter::errorText;

namespace {

// Set by a signal handler and read by every worker thread.
std::atomic<bool> stopFlag{false};
static_assert(std::atomic<bool>::is_always_lock_free, "a stop request is made from a signal handler");

// A stop request is looked at this often while a child runs.
constexpr int StopPollMilliseconds = 100;

double monotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The keeper of this thread's runs: started with its first run, ended
// with the thread (its socket closes, and it ends).
struct ThreadKeeper {
    pid_t pid = -1;
    int socket = -1;

    void end() {
        if (socket >= 0) close(socket);
        socket = -1;
        if (pid > 0) {
            kill(pid, SIGKILL);
            while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
        pid = -1;
    }
    ~ThreadKeeper() {
        // A keeper that is told nothing more ends by itself; it is waited for.
        if (socket >= 0) close(socket);
        socket = -1;
        if (pid > 0) {
            while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
    }
};

thread_local ThreadKeeper threadKeeper;

// fork, not vfork: the keeper lives as long as the thread. It holds none of
// this process's descriptors but its socket, and blocks every signal.
int startKeeper(ThreadKeeper& keeper) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) return errno;
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    pid_t pid = fork();
    if (pid == 0) {
        // A group of its own, which no signal to this process's group
        // reaches: it outlives this process to end its run.
        setpgid(0, 0);
        // Its socket on 3, then nothing else of this process's but 0 to 2.
        if (ends[1] != 3 && dup2(ends[1], 3) < 0) _exit(127);
        adapter::closeFrom(4);
        keepRuns(3);
    }
    int error = errno;
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    close(ends[1]);
    if (pid < 0) {
        close(ends[0]);
        return error;
    }
    keeper.pid = pid;
    keeper.socket = ends[0];
    return 0;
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

// What the keeper is sent: the request, its texts and its descriptors.
struct Message {
    RunRequest request;
    std::string texts;
    int fds[RequestDescriptors + PassedLimit] = {-1, -1, -1, -1, -1};
    int fdCount = RequestDescriptors;
};

void closeSent(Message& message) {
    for (int i = 0; i < message.fdCount; ++i) {
        if (message.fds[i] >= 0) close(message.fds[i]);
        message.fds[i] = -1;
    }
}

// The launch's texts and limits into the message; false, with the reason,
// when they do not fit in one.
bool describeLaunch(const ProcessLaunch& launch, Message& message, std::string& problem) {
    const std::string& shown = shownNameOf(launch);
    RunRequest& request = message.request;
    request.cpuSeconds = launch.limits.cpuSeconds;
    request.memoryBytes = launch.limits.memoryBytes;
    request.stackBytes = launch.limits.stackBytes;
    request.fileBytes = launch.limits.fileBytes;
    request.awaitDescendants = launch.awaitDescendants ? 1 : 0;
    request.argumentCount = static_cast<int>(launch.arguments.size() + 1);
    std::string& texts = message.texts;
    for (const std::string* text : {&launch.program, &launch.workingFolder, &launch.program}) {
        texts.append(*text).push_back('\0');
    }
    for (const std::string& argument : launch.arguments) texts.append(argument).push_back('\0');
    bool zeroFree = std::none_of(launch.arguments.begin(), launch.arguments.end(),
                                 [](const std::string& a) { return a.find('\0') != std::string::npos; });
    if (texts.size() > RequestTextLimit || launch.arguments.size() + 1 > ArgumentLimit || !zeroFree) {
        problem = "cannot start " + shown + ": its command line is over " + std::to_string(RequestTextLimit / 1024) +
                  " KiB or " + std::to_string(ArgumentLimit) + " words, or holds a zero byte";
        return false;
    }
    request.textBytes = static_cast<std::uint32_t>(texts.size());
    if (launch.passedDescriptors.size() > PassedLimit) {
        problem = "cannot pass so many files to " + shown;
        return false;
    }
    for (int fd : launch.passedDescriptors) {
        if (fd < 3) {
            problem = "cannot pass descriptor " + std::to_string(fd) + " to " + shown;
            return false;
        }
        request.passedTargets[request.passedCount++] = fd;
    }
    return true;
}

int openReading(const ProcessLaunch& launch, const std::string& path, std::string& problem) {
    if (launch.openForReading) return launch.openForReading(path, problem);
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) problem = "cannot open " + path + ": " + errorText(errno);
    return fd;
}

int openWriting(const ProcessLaunch& launch, const std::string& path, std::string& problem) {
    if (launch.openForWriting) return launch.openForWriting(path, problem);
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) problem = "cannot create " + path + ": " + errorText(errno);
    return fd;
}

// The run's files and pipes into the message; empty when they are all
// there, or why not.
std::string openRunFiles(const ProcessLaunch& launch, Message& message, RunPipes& pipes, int& error) {
    const std::string& shown = shownNameOf(launch);
    auto failed = [&](const std::string& what) {
        error = errno;
        return what;
    };
    int* fds = message.fds;
    std::string problem;
    fds[0] = openReading(launch, launch.standardInput, problem);
    if (fds[0] < 0) return problem;
    // Captured output comes through a pipe that is read while the child
    // runs, so that no amount of it can stall the child.
    if (launch.captureLimit > 0) {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) return failed("cannot make a pipe for the output of " + shown);
        pipes.capture = ends[0];
        fds[1] = ends[1];
        fcntl(pipes.capture, F_SETFL, O_NONBLOCK);
    } else {
        fds[1] = openWriting(launch, launch.standardOutput, problem);
        if (fds[1] < 0) return problem;
    }
    if (launch.shareStandardError) {
        fds[2] = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        if (fds[2] < 0) return failed("cannot pass standard error to " + shown);
    } else {
        fds[2] = openWriting(launch, launch.standardError, problem);
        if (fds[2] < 0) return problem;
    }
    int control[2];
    int report[2];
    if (pipe2(control, O_CLOEXEC) != 0) return failed("cannot make a pipe for the run of " + shown);
    fds[3] = control[0];
    pipes.control = control[1];
    if (pipe2(report, O_CLOEXEC) != 0) return failed("cannot make a pipe for the run of " + shown);
    pipes.report = report[0];
    fds[4] = report[1];
    // Sent as they are: the keeper gets copies of its own.
    for (int fd : launch.passedDescriptors) message.fds[message.fdCount++] = fd;
    return {};
}

// Sends the run to this thread's keeper, starting one when there is none
// or the one there is has gone; the error, or 0.
int sendToKeeper(const Message& message) {
    iovec parts[2] = {{const_cast<RunRequest*>(&message.request), sizeof message.request},
                      {const_cast<char*>(message.texts.data()), message.texts.size()}};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * (RequestDescriptors + PassedLimit))] = {};
    msghdr header{};
    header.msg_iov = parts;
    header.msg_iovlen = 2;
    header.msg_control = control;
    header.msg_controllen = CMSG_SPACE(sizeof(int) * static_cast<std::size_t>(message.fdCount));
    cmsghdr* rights = CMSG_FIRSTHDR(&header);
    rights->cmsg_level = SOL_SOCKET;
    rights->cmsg_type = SCM_RIGHTS;
    rights->cmsg_len = CMSG_LEN(sizeof(int) * static_cast<std::size_t>(message.fdCount));
    std::memcpy(CMSG_DATA(rights), message.fds, sizeof(int) * static_cast<std::size_t>(message.fdCount));
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (threadKeeper.socket < 0) {
            if (int error = startKeeper(threadKeeper); error != 0) return error;
        }
        ssize_t sent = sendmsg(threadKeeper.socket, &header, MSG_NOSIGNAL);
        if (sent >= 0) return 0;
        if (errno == EINTR) {
            --attempt;
            continue;
        }
        int error = errno;
        threadKeeper.end();
        if (error != EPIPE && error != ECONNRESET) return error;
    }
    return EPIPE;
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
    Message message;
    std::string problem;
    if (!describeLaunch(launch, message, problem)) {
        RunRecord record;
        record.problem = problem;
        return record;
    }
    RunPipes pipes;
    auto closeAll = [&] {
        closeSent(message);
        for (int* fd : {&pipes.control, &pipes.report, &pipes.capture}) closeIfOpen(*fd);
    };
    int error = 0;
    problem = openRunFiles(launch, message, pipes, error);
    // The passed descriptors are the caller's; the message holds copies only while it is sent.
    message.fdCount = RequestDescriptors + message.request.passedCount;
    if (!problem.empty()) {
        message.fdCount = RequestDescriptors;
        closeAll();
        RunRecord record;
        record.problem = error != 0 ? problem + ": " + errorText(error) : problem;
        return record;
    }
    double start = monotonicSeconds();
    int sendError = sendToKeeper(message);
    // The keeper has its own copies now; the passed ones stay the caller's.
    message.fdCount = RequestDescriptors;
    closeSent(message);
    if (sendError != 0) {
        closeAll();
        return notStarted("cannot start " + shown, sendError);
    }

    RunRecord result;
    double deadline = launch.limits.wallSeconds > 0 ? start + launch.limits.wallSeconds : 0;
    Watch watch = watchRun(launch, pipes, deadline, result);
    drainPipe(pipes.capture, result, launch.captureLimit);
    closeAll();
    result.wallSeconds = monotonicSeconds() - start;
    if (!watch.reported) {
        threadKeeper.end();
        result.problem = "lost the run of " + shown + ": its keeper process ended";
        return result;
    }
    if (watch.report.startError != 0) {
        RunRecord failed = notStarted("cannot start " + shown, watch.report.startError);
        failed.startError = watch.report.startError;
        failed.wallSeconds = result.wallSeconds;
        return failed;
    }
    recordEnd(launch, watch, result);
    return result;
}

}  // namespace judging
