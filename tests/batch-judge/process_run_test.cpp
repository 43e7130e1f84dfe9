// The tools' process runner as a whole: how each kind of run ends, the
// descriptors a program gets, a stop passed on with its grace, and the
// keeper that runs one program after another for its thread.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "batch_judge_support.h"
#include "process_run.h"

namespace {

using judging::ProcessLaunch;
using judging::RunEnding;
using judging::RunRecord;

ProcessLaunch shell(const std::string& script) {
    ProcessLaunch launch;
    launch.program = "/bin/sh";
    launch.arguments = {"-c", script};
    launch.captureLimit = 1 << 16;
    launch.limits.wallSeconds = 30;
    return launch;
}

TEST(ProcessRun, HowARunEnds) {
    const std::string fake = batchtest::solution();
    struct Case {
        const char* name;
        ProcessLaunch launch;
        RunEnding ending;
        int status;
    } cases[] = {
        {"an exit code", shell("exit 3"), RunEnding::Exited, 3},
        {"a signal", shell("kill -SEGV $$"), RunEnding::Signalled, SIGSEGV},
        {"the wall-clock limit", shell("exec sleep 20"), RunEnding::TimedOut, 0},
        {"over the memory", ProcessLaunch{}, RunEnding::OverMemory, 0},
        {"under the memory", ProcessLaunch{}, RunEnding::Exited, 0},
        {"no such program", ProcessLaunch{}, RunEnding::NotStarted, 0},
    };
    cases[2].launch.limits.wallSeconds = 0.3;
    cases[3].launch.program = fake;
    cases[3].launch.arguments = {"alloc", "200"};
    cases[3].launch.limits.memoryBytes = std::uint64_t{64} << 20;
    cases[4].launch.program = fake;
    cases[4].launch.arguments = {"alloc", "32"};
    cases[4].launch.limits.memoryBytes = std::uint64_t{256} << 20;
    cases[5].launch.program = "/nowhere/at/all";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunRecord record = judging::runProcess(c.launch);
        EXPECT_EQ(record.ending, c.ending) << record.problem;
        if (c.ending == RunEnding::Exited || c.ending == RunEnding::Signalled) {
            EXPECT_EQ(record.status, c.status);
        }
    }
    // The peak resident memory of a run that touched 32 MiB.
    ProcessLaunch touched = cases[4].launch;
    touched.standardInput = "/dev/null";
    RunRecord record = judging::runProcess(touched);
    EXPECT_GE(record.peakMemoryBytes, std::uint64_t{32} << 20);
    EXPECT_LT(record.peakMemoryBytes, std::uint64_t{128} << 20);
    EXPECT_EQ(judging::runProcess(cases[5].launch).problem, "cannot start /nowhere/at/all: No such file or directory");
}

// A passed descriptor is there under its number; nothing else of this
// process's is.
TEST(ProcessRun, APassedDescriptorAndNoOther) {
    batchtest::Tree tree;
    std::string file = tree.put("passed.txt", "handed over\n");
    int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // Below 10: the shell names no descriptor of two digits.
    int passed = dup3(fd, 9, O_CLOEXEC);
    close(fd);
    int unpassed = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    ProcessLaunch launch = shell("cat <&" + std::to_string(passed) + "; ls /proc/$$/fd | sort -n | tr '\\n' ' '");
    launch.passedDescriptors = {passed};
    RunRecord record = judging::runProcess(launch);
    EXPECT_EQ(record.ending, RunEnding::Exited) << record.problem;
    EXPECT_EQ(record.captured, "handed over\n0 1 2 " + std::to_string(passed) + " ");
    close(passed);
    close(unpassed);
}

// A stop signal is passed on; the program has the grace to end by it, and
// is killed when it does not.
TEST(ProcessRun, AStopPassedOnWithItsGrace) {
    struct Case {
        const char* name;
        std::string script;
        int status;
        std::string captured;
    } cases[] = {
        {"it ends by the signal", "trap 'echo bye; exit 5' TERM; echo up; while :; do sleep 0.05; done", 5,
         "up\nbye\n"},
        {"it ignores it", "trap '' TERM; echo up; while :; do sleep 0.05; done", SIGKILL, "up\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProcessLaunch launch = shell(c.script);
        auto started = std::make_shared<int>(0);
        // The stop comes once the program is up (a few looks later).
        launch.stop.signal = [started] { return ++*started > 3 ? SIGTERM : 0; };
        launch.stop.graceMilliseconds = 300;
        RunRecord record = judging::runProcess(launch);
        EXPECT_EQ(record.ending, RunEnding::Stopped);
        EXPECT_EQ(record.status, c.status);
        EXPECT_EQ(record.captured, c.captured);
    }
}

// One keeper runs every program of its thread: each program's parent is
// the same process, and not this one.
TEST(ProcessRun, OneKeeperForTheThreadsRuns) {
    std::string first = judging::runProcess(shell("echo $PPID")).captured;
    std::string second = judging::runProcess(shell("echo $PPID")).captured;
    EXPECT_EQ(first, second);
    EXPECT_NE(first, std::to_string(getpid()) + "\n");
}

}  // namespace
