// The adapter ended at the worst moments: a stop or a kill while its
// messages are written, while a named scratch file exists, while the
// checker has processes of its own. The moments are found by tracing the
// adapter's system calls (ptrace), so each case hits its instant every time.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "adapter_runner.h"
#include "harness.h"

namespace {

using namespace adapter_test;

// A system call the traced adapter is about to make.
struct Call {
    pid_t pid;
    const __ptrace_syscall_info& info;
};

// What a descriptor of the traced adapter names (empty when nothing).
std::string pathOf(pid_t pid, std::uint64_t fd) {
    char target[4096];
    const std::string link = "/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd);
    ssize_t size = readlink(link.c_str(), target, sizeof target - 1);
    return size > 0 ? std::string(target, static_cast<std::size_t>(size)) : std::string();
}

bool under(const std::string& path, const std::string& folder) { return path.rfind(folder + "/", 0) == 0; }

// A traced run to its end (Launch::traced): at the entry of the first
// system call that `moment` picks, `signal` is sent to the adapter. The
// adapter's standard output and error are taken once it has ended.
struct TracedEnd {
    harness::ProcessResult process;
    bool signalled = false;  // the moment came
};

TracedEnd runTraced(const Started& started, const std::function<bool(const Call&)>& moment, int signal) {
    TracedEnd end;
    int status = 0;
    // The stop at exec.
    if (waitpid(started.pid, &status, 0) != started.pid || !WIFSTOPPED(status)) {
        ADD_FAILURE() << "the traced adapter did not stop at its start";
        return end;
    }
    ptrace(PTRACE_SETOPTIONS, started.pid, nullptr, static_cast<long>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
    int pass = 0;  // the signal to pass on when the adapter goes on
    for (;;) {
        ptrace(PTRACE_SYSCALL, started.pid, nullptr, static_cast<long>(pass));
        pass = 0;
        if (waitpid(started.pid, &status, 0) != started.pid) {
            if (errno == EINTR) continue;
            ADD_FAILURE() << "waitpid: " << std::strerror(errno);
            return end;
        }
        if (WIFEXITED(status) || WIFSIGNALED(status)) break;
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            pass = WSTOPSIG(status);  // a signal on its way to the adapter
            continue;
        }
        __ptrace_syscall_info info{};
        if (ptrace(PTRACE_GET_SYSCALL_INFO, started.pid, sizeof info, &info) <= 0) continue;
        if (!end.signalled && info.op == PTRACE_SYSCALL_INFO_ENTRY && moment({started.pid, info})) {
            kill(started.pid, signal);
            end.signalled = true;
        }
    }
    end.process.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    for (auto [fd, text] :
         {std::pair{started.consoleFd, &end.process.console}, std::pair{started.errorsFd, &end.process.errors}}) {
        char block[4096];
        ssize_t got;
        while ((got = read(fd, block, sizeof block)) > 0) text->append(block, static_cast<std::size_t>(got));
        close(fd);
    }
    return end;
}

// The adapter writes into a file of the folder, or renames a file there, or
// removes one.
std::function<bool(const Call&)> writesInto(const std::string& folder) {
    return [folder](const Call& call) {
        return call.info.entry.nr == SYS_write && under(pathOf(call.pid, call.info.entry.args[0]), folder);
    };
}
std::function<bool(const Call&)> namesIn(const std::string& folder) {
    return [folder](const Call& call) {
        const auto nr = call.info.entry.nr;
        // renameat(2) and renameat2(2) take the folder of the new name third.
        return (nr == SYS_renameat || nr == SYS_renameat2) && pathOf(call.pid, call.info.entry.args[2]) == folder;
    };
}
std::function<bool(const Call&)> unlinksIn(const std::string& folder) {
    return [folder](const Call& call) {
        return call.info.entry.nr == SYS_unlinkat && pathOf(call.pid, call.info.entry.args[0]) == folder;
    };
}

// ---- The messages say what the end says -------------------------------------

// A stop that comes while the verdict's message is written, or as it is put
// in place, never leaves the verdict beside a death by the signal: either
// the verdict stands (the message and the exit code say it) or the adapter
// ends by the signal and the message says the judge error. A kill at those
// moments leaves the empty message file of the start, never a part of the
// message, and a later run finds nothing of it.
TEST(SettledMessages, AStopOrAKillWhileTheMessageIsWrittenLeavesNothingFalse) {
    struct Case {
        const char* name;
        int signal;
        bool atTheName;  // as the message is put in place, not while it is written
        Scenario scenario;
        int exitCode;
        const char* message;
    } cases[] = {
        {"SIGTERM, accepted, written", SIGTERM, false, {"", "42", "42\n"}, Accepted, "ok\n"},
        {"SIGTERM, accepted, put in place", SIGTERM, true, {"", "42", "42\n"}, Accepted, "ok\n"},
        {"SIGINT, wrong answer, written", SIGINT, false, {"", "41", "42\n"}, Rejected, "WA Неверный ответ\n"},
        {"SIGHUP, wrong answer, put in place", SIGHUP, true, {"", "41", "42\n"}, Rejected, "WA Неверный ответ\n"},
        {"SIGKILL, accepted, written", SIGKILL, false, {"", "42", "42\n"}, 128 + SIGKILL, ""},
        {"SIGKILL, accepted, put in place", SIGKILL, true, {"", "42", "42\n"}, 128 + SIGKILL, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Adapter adapter;
        Launch launch = adapter.packageFormat(harness::checkerPath("chk_int"), c.scenario);
        launch.traced = true;
        TracedEnd end = runTraced(start(launch),
                                  c.atTheName ? namesIn(adapter.feedback()) : writesInto(adapter.feedback()), c.signal);
        EXPECT_TRUE(end.signalled) << "the moment never came";
        AdapterRun run = adapter.collect(end.process);
        if (run.process.exitCode == 128 + c.signal && c.signal != SIGKILL) {
            // Stopped: the judge error of the stop, and no verdict anywhere.
            ASSERT_TRUE(run.message.has_value());
            EXPECT_EQ(run.message->rfind("judge error: the adapter was stopped by signal", 0), 0u) << *run.message;
        } else {
            EXPECT_EQ(run.process.exitCode, c.exitCode) << run.process.errors;
            EXPECT_EQ(run.message, c.message);
        }
        EXPECT_EQ(run.scratchEntries, std::vector<std::string>{});
        // A later run in the same folder leaves only its own message.
        expectVerdict(adapter.run(harness::checkerPath("chk_int"), {"", "42", "42\n"}), Accepted, "ok\n");
    }
}

// ---- Nothing the checker started outlives the adapter -------------------------

TEST(CheckerDescendants, NoneOutlivesAKilledAdapter) {
    struct Case {
        const char* name;
        const char* order;
        bool wholeGroup;  // the adapter's process group killed, not the adapter alone
    } cases[] = {
        {"a child, the adapter killed", "family", false},
        {"an orphaned grandchild, the adapter killed", "orphan", false},
        {"a child, the adapter's process group killed", "family", true},
        {"an orphaned grandchild, the adapter's process group killed", "orphan", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Adapter adapter;
        const std::string pidFile = adapter.workspace().path("checker.pid");
        Launch launch = adapter.packageFormat(fakeChecker(), {"", std::string(c.order) + "\n" + pidFile, ""});
        launch.ownGroup = true;
        WaitingRun waiting = startWaitingRun(adapter, launch);
        ASSERT_GT(waiting.checker, 0);
        std::optional<std::string> child = readFile(pidFile + ".child");
        ASSERT_TRUE(child && !child->empty());
        const auto childPid = static_cast<pid_t>(std::stol(*child));
        ASSERT_FALSE(processGone(childPid));
        ASSERT_EQ(kill(c.wholeGroup ? -waiting.adapter.pid : waiting.adapter.pid, SIGKILL), 0);
        EXPECT_EQ(await(waiting.adapter).exitCode, 128 + SIGKILL);
        EXPECT_TRUE(eventually([&] { return processGone(waiting.checker); })) << "the checker outlived the adapter";
        EXPECT_TRUE(eventually([&] { return processGone(childPid); })) << "the checker's child outlived the adapter";
        if (!processGone(childPid)) kill(childPid, SIGKILL);
    }
}

// ---- Scratch files where no unnamed file can be made ---------------------------

// A process id that no process has now: one of a child that has ended.
pid_t deadProcessId() {
    pid_t child = fork();
    if (child == 0) _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

// Without unnamed files the adapter names its scratch file after its own
// process id for an instant; one that an adapter killed in that instant
// left is removed by the next run that needs such a file, once its process
// is gone. Whatever else is in TMPDIR stays.
TEST(ScratchFallback, TheNextRunRemovesWhatAKilledOneLeft) {
    Adapter adapter;
    // First the moment itself: a run killed while its scratch file has a name.
    Launch killed = adapter.packageFormat(harness::checkerPath("chk_int"), {"", "42", "42\n"});
    killed.noUnnamedFiles = true;
    killed.traced = true;
    TracedEnd end = runTraced(start(killed), unlinksIn(adapter.scratch()), SIGKILL);
    EXPECT_TRUE(end.signalled);
    EXPECT_EQ(end.process.exitCode, 128 + SIGKILL);
    std::optional<std::vector<std::string>> left = listFolder(adapter.scratch());
    ASSERT_TRUE(left);
    ASSERT_EQ(left->size(), 1u) << "the killed run left no named file";
    EXPECT_EQ(left->front().rfind("validator-adapter.", 0), 0u) << left->front();

    // Then files of other kinds beside it.
    const std::string dead = std::to_string(deadProcessId());
    const std::string alive = std::to_string(getpid());
    struct Planted {
        std::string name;
        bool folder;
        bool stays;
    } planted[] = {
        {"validator-adapter." + dead + ".0", false, false},
        {"validator-adapter." + dead + ".17", false, false},
        {"validator-adapter." + alive + ".0", false, true},  // its process lives
        {"validator-adapter." + dead + ".x", false, true},   // not a name the adapter makes
        {"validator-adapter.." + dead, false, true},
        {"validator-adapter." + dead + ".1", true, true},  // a folder
        {"other." + dead + ".0", false, true},
    };
    std::vector<std::string> staying;
    for (const Planted& p : planted) {
        const std::string path = adapter.scratch() + "/" + p.name;
        if (p.folder) {
            ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
        } else {
            adapter.workspace().write("tmp/" + p.name, "left");
        }
        if (p.stays) staying.push_back(p.name);
    }
    std::sort(staying.begin(), staying.end());

    Launch launch = adapter.packageFormat(harness::checkerPath("chk_int"), {"", "42", "42\n"});
    launch.noUnnamedFiles = true;
    AdapterRun run = adapter.run(launch);
    EXPECT_EQ(run.process.exitCode, Accepted) << run.process.errors;
    EXPECT_EQ(run.message, "ok\n");
    EXPECT_EQ(run.scratchEntries, staying);
}

}  // namespace
