#include "adapter_runner.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <grp.h>
#include <signal.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <thread>

extern char** environ;

namespace adapter_test {

namespace {

// Between fork and exec: openat(2) with O_TMPFILE (which open(2) also is in
// the C library) fails with EOPNOTSUPP, as on a file system that cannot make
// unnamed files.
bool refuseUnnamedFiles() {
    constexpr unsigned unnamedBit = O_TMPFILE & ~O_DIRECTORY;
    // The low half of openat's third argument, the flags.
    constexpr std::size_t low = __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__ ? 4 : 0;
    constexpr auto flags = static_cast<std::uint32_t>(offsetof(seccomp_data, args) + 2 * sizeof(std::uint64_t) + low);
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, flags),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, unnamedBit, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

}  // namespace

Started start(const Launch& launch) {
    harness::setSanitizerOptions();
    Started started;
    // Pipes, which no file-size limit reaches.
    int console[2];
    int errors[2];
    if (pipe2(console, O_CLOEXEC) != 0 || pipe2(errors, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe failed";
        return started;
    }
    const std::string adapter = launch.program.empty() ? harness::checkerPath("validator-adapter") : launch.program;
    std::vector<std::string> argvText;
    if (launch.openFileLimit > 0) argvText = harness::openFileLimit(launch.openFileLimit);
    argvText.push_back(adapter);
    const std::string program = argvText.front();
    argvText.insert(argvText.end(), launch.arguments.begin(), launch.arguments.end());
    std::vector<char*> argv;
    for (std::string& text : argvText) argv.push_back(text.data());
    argv.push_back(nullptr);
    std::vector<std::string> environmentText;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::strncmp(*entry, "TMPDIR=", 7) != 0) environmentText.emplace_back(*entry);
    }
    if (!launch.tmpdir.empty()) environmentText.push_back("TMPDIR=" + launch.tmpdir);
    if (launch.traced) {
        for (std::string& entry : environmentText) {
            if (entry.rfind("ASAN_OPTIONS=", 0) == 0) entry += ":detect_leaks=0";
        }
    }
    std::vector<char*> environment;
    for (std::string& text : environmentText) environment.push_back(text.data());
    environment.push_back(nullptr);

    std::string terminalName;
    if (launch.terminalInput) {
        started.terminalFd = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (started.terminalFd < 0 || grantpt(started.terminalFd) != 0 || unlockpt(started.terminalFd) != 0) {
            ADD_FAILURE() << "no pseudo-terminal: " << std::strerror(errno);
        } else {
            terminalName = ptsname(started.terminalFd);
        }
    }
    started.pid = fork();
    if (started.pid == 0) {
        int in = -1;
        if (launch.terminalInput) {
            // A session of its own, whose controlling terminal this becomes.
            if (setsid() < 0) _exit(123);
            in = open(terminalName.c_str(), O_RDWR);
            if (in < 0 || ioctl(in, TIOCSCTTY, 0) != 0) _exit(124);
        } else if (launch.inputMode != InputMode::Closed) {
            in = open(launch.standardInput.c_str(), launch.inputMode == InputMode::WriteOnly ? O_WRONLY : O_RDONLY);
            if (in < 0) _exit(120);
        }
        dup2(console[1], STDOUT_FILENO);
        dup2(errors[1], STDERR_FILENO);
        if (launch.outputClosed) close(STDOUT_FILENO);
        if (launch.errorsClosed) close(STDERR_FILENO);
        if (in >= 0) {
            dup2(in, STDIN_FILENO);
            if (in > STDERR_FILENO) close(in);
        } else {
            close(STDIN_FILENO);
        }
        if (!launch.workingFolder.empty() && chdir(launch.workingFolder.c_str()) != 0) _exit(122);
        rlimit limit{launch.fileSizeLimit, launch.fileSizeLimit};
        if (launch.fileSizeLimit != RLIM_INFINITY) setrlimit(RLIMIT_FSIZE, &limit);
        if (launch.group >= 0 && (setgroups(0, nullptr) != 0 || setgid(static_cast<gid_t>(launch.group)) != 0))
            _exit(125);
        if (launch.user >= 0 && setuid(static_cast<uid_t>(launch.user)) != 0) _exit(126);
        if (launch.ownGroup && setpgid(0, 0) != 0) _exit(127);
        if (launch.noUnnamedFiles && !refuseUnnamedFiles()) _exit(118);
        if (launch.traced && ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(119);
        execve(program.c_str(), argv.data(), environment.data());
        _exit(121);
    }
    if (started.pid < 0) ADD_FAILURE() << "fork failed: " << std::strerror(errno);
    close(console[1]);
    close(errors[1]);
    started.consoleFd = console[0];
    started.errorsFd = errors[0];
    return started;
}

namespace {

std::string drain(int fd) {
    std::string bytes;
    char block[4096];
    for (;;) {
        ssize_t got = read(fd, block, sizeof block);
        if (got > 0) {
            bytes.append(block, static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            break;
        }
    }
    close(fd);
    return bytes;
}

}  // namespace

Awaited awaitWithin(const Started& started, double seconds) {
    Awaited awaited;
    const auto deadline =
        std::chrono::steady_clock::now() +
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    for (;;) {
        int status = 0;
        pid_t ended = waitpid(started.pid, &status, WNOHANG);
        if (ended == started.pid) {
            awaited.process.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        if (ended < 0 && errno != EINTR) {
            ADD_FAILURE() << "waitpid failed: " << std::strerror(errno);
            return awaited;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            awaited.timedOut = true;
            kill(started.pid, SIGKILL);
            awaited.process = await(started);
            return awaited;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    awaited.process.console = drain(started.consoleFd);
    awaited.process.errors = drain(started.errorsFd);
    if (started.terminalFd >= 0) close(started.terminalFd);
    return awaited;
}

harness::ProcessResult await(const Started& started) {
    harness::ProcessResult result;
    int status = 0;
    while (waitpid(started.pid, &status, 0) < 0) {
        if (errno != EINTR) {
            ADD_FAILURE() << "waitpid failed: " << std::strerror(errno);
            return result;
        }
    }
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // The adapter writes a few lines only, which the pipes held meanwhile.
    result.console = drain(started.consoleFd);
    result.errors = drain(started.errorsFd);
    if (started.terminalFd >= 0) close(started.terminalFd);
    return result;
}

std::optional<std::vector<std::string>> listFolder(const std::string& path) {
    DIR* folder = opendir(path.c_str());
    if (folder == nullptr) return std::nullopt;
    std::vector<std::string> names;
    while (const dirent* entry = readdir(folder)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    }
    closedir(folder);
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> readFile(const std::string& path) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return std::nullopt;
    std::string bytes;
    char block[65536];
    std::size_t got;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0) bytes.append(block, got);
    std::fclose(file);
    return bytes;
}

Adapter::Adapter() {
    mkdir(feedback().c_str(), 0755);
    mkdir(scratch().c_str(), 0755);
}

std::string Adapter::prepare(const Scenario& scenario) const {
    if (scenario.input) workspace_.write("input.txt", *scenario.input);
    if (scenario.answer) workspace_.write("answer.txt", *scenario.answer);
    return workspace_.write("stdin.txt", scenario.contestantOutput);
}

Launch Adapter::packageFormat(const std::string& checker, const Scenario& scenario,
                              const std::vector<std::string>& extra, const std::string& feedbackFolder) const {
    Launch launch;
    launch.standardInput = prepare(scenario);
    launch.arguments = {checker, inputPath(), answerPath(), feedbackFolder.empty() ? feedback() : feedbackFolder};
    launch.arguments.insert(launch.arguments.end(), extra.begin(), extra.end());
    launch.tmpdir = scratch();
    return launch;
}

AdapterRun Adapter::collect(const harness::ProcessResult& process, const std::string& feedbackFolder) const {
    const std::string folder = feedbackFolder.empty() ? feedback() : feedbackFolder;
    AdapterRun result;
    result.process = process;
    result.message = readFile(folder + "/judgemessage.txt");
    result.errorFile = readFile(folder + "/judgeerror.txt");
    result.feedbackEntries = listFolder(folder);
    result.scratchEntries = listFolder(scratch());
    return result;
}

AdapterRun Adapter::run(const Launch& launch, const std::string& feedbackFolder) const {
    return collect(await(start(launch)), feedbackFolder);
}

AdapterRun Adapter::run(const std::string& checker, const Scenario& scenario, const std::string& feedbackFolder) const {
    return run(packageFormat(checker, scenario, {}, feedbackFolder), feedbackFolder);
}

void expectVerdict(const AdapterRun& run, int exitCode, const std::string& message) {
    EXPECT_EQ(run.process.exitCode, exitCode) << run.process.errors;
    EXPECT_EQ(run.process.errors, "");
    EXPECT_EQ(run.process.console, "");
    ASSERT_TRUE(run.message.has_value()) << "no judgemessage.txt";
    EXPECT_EQ(*run.message, message);
    EXPECT_EQ(run.feedbackEntries, std::vector<std::string>{"judgemessage.txt"});
    EXPECT_EQ(run.scratchEntries, std::vector<std::string>{});
}

void expectJudgeError(const AdapterRun& run, const std::string& problem) {
    EXPECT_EQ(run.process.exitCode, JudgeError);
    EXPECT_EQ(run.process.errors.rfind(ErrorPrefix, 0), 0u) << run.process.errors;
    EXPECT_NE(run.process.errors.find(problem), std::string::npos) << run.process.errors;
    ASSERT_FALSE(run.process.errors.empty());
    EXPECT_EQ(run.process.errors.back(), '\n');
    EXPECT_EQ(run.process.console, "");
    if (run.errorFile) {
        EXPECT_EQ(ErrorPrefix + *run.errorFile, run.process.errors);
    }
    EXPECT_EQ(run.scratchEntries, std::vector<std::string>{});
}

std::string fakeChecker() { return harness::driverPath("fake_checker"); }

bool eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

bool processGone(pid_t pid) {
    if (kill(pid, 0) != 0) return errno == ESRCH;
    std::optional<std::string> stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    if (!stat) return true;
    std::size_t nameEnd = stat->rfind(')');
    return nameEnd != std::string::npos && nameEnd + 2 < stat->size() &&
           ((*stat)[nameEnd + 2] == 'Z' || (*stat)[nameEnd + 2] == 'X');
}

WaitingRun startWaitingRun(const Adapter& adapter, const Launch& launch) {
    WaitingRun run;
    const std::string pidFile = adapter.workspace().path("checker.pid");
    unlink(pidFile.c_str());
    run.adapter = start(launch);
    bool started = eventually([&] {
        std::optional<std::string> text = readFile(pidFile);
        if (!text || text->empty()) return false;
        run.checker = static_cast<pid_t>(std::stol(*text));
        return true;
    });
    EXPECT_TRUE(started) << "the checker never started";
    return run;
}

std::string waitingOrders(const Adapter& adapter, const std::string& order) {
    return order + "\n" + adapter.workspace().path("checker.pid");
}

std::string currentFile(const std::string& number, const std::string& description, const std::string& comment) {
    return ".Result Number = " + number + "\r\n.Result Description = " + harness::cp866(description) +
           "\r\n.Check Comments = " + harness::cp866(comment) + "\r\n";
}

std::string legacyFile(const std::string& number, const std::string& description, const std::string& comment) {
    return ".Verilan Result Number = " + number + "\r\n.Result name (optional) = " + harness::cp866(description) +
           "\r\n.Check Comments = " + harness::cp866(comment) + "\r\n";
}

}  // namespace adapter_test
