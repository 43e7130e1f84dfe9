// The routines both tools share for reading files under a limit and for
// the child's side of starting a program, tested alone.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "child_start.h"
#include "file_reading.h"
#include "harness.h"

namespace {

using adapter::FileRead;

void writeAll(int fd, const std::string& bytes) {
    ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

TEST(FileReading, AFileIsReadFromItsStartAndAPipeToItsEnd) {
    harness::Workspace workspace;
    const std::string path = workspace.write("file", "abcdef");
    int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // Where a checker that shares the descriptor left the offset.
    ASSERT_EQ(lseek(fd, 4, SEEK_SET), 4);
    std::string bytes;
    EXPECT_EQ(adapter::readAllFrom(fd, 6, bytes), FileRead::Whole);
    EXPECT_EQ(bytes, "abcdef");
    EXPECT_EQ(adapter::readAllFrom(fd, 5, bytes), FileRead::OverLimit);
    close(fd);

    int ends[2];
    ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
    writeAll(ends[1], "piped");
    close(ends[1]);
    EXPECT_EQ(adapter::readAllFrom(ends[0], 5, bytes), FileRead::Whole);
    EXPECT_EQ(bytes, "piped");
    close(ends[0]);

    EXPECT_EQ(adapter::readFileAt(workspace.path("missing"), 10, bytes), FileRead::Failed);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(adapter::readProblem(FileRead::OverLimit, "the file", 5, 0), "the file is larger than 5 bytes");
    EXPECT_EQ(adapter::readProblem(FileRead::Failed, "the file", 5, ENOENT),
              "cannot read the file: No such file or directory");
}

// In a child: places the write ends of three pipes on 0, 1 and 2 (given
// in an order where each target still holds a descriptor to be moved) and
// writes each descriptor's number to it.
// A result file read back: one the checker left empty, and one it never
// made, are no result file alike; a fault of reading is a problem.
TEST(FileReading, AResultFileThatIsEmptyOrMissingIsNone) {
    harness::Workspace workspace;
    workspace.write("empty", "");
    workspace.write("written", "r\r\n");
    struct Case {
        const char* name;
        std::string path;
        std::optional<std::string> bytes;
        std::string problem;
    } cases[] = {
        {"written", workspace.path("written"), "r\r\n", ""},
        {"empty", workspace.path("empty"), std::nullopt, ""},
        {"missing", workspace.path("missing"), std::nullopt, ""},
        {"over the limit", workspace.path("written"), std::nullopt, "R is larger than 2 bytes"},
        {"a folder", workspace.path(""), std::nullopt, "cannot read R: Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<std::string> bytes = "left from before";
        std::size_t limit = std::string(c.name) == "over the limit" ? 2 : 100;
        EXPECT_EQ(adapter::readBackAt(c.path, "R", limit, bytes), c.problem);
        EXPECT_EQ(bytes, c.bytes);
    }
}

TEST(ChildStart, DescriptorsArePlacedEvenWhereTheyOverlap) {
    int pipes[3][2];
    for (auto& ends : pipes) ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // 0 wants what is on 2 now, and so on round.
        for (int i = 0; i < 3; ++i) dup2(pipes[i][1], (i + 1) % 3);
        int wanted[] = {2, 0, 1};
        if (!adapter::placeDescriptors(wanted, 3)) _exit(2);
        for (int fd = 0; fd < 3; ++fd) {
            if (fcntl(fd, F_GETFD) != 0) _exit(3);  // open across exec
            char digit = static_cast<char>('0' + fd);
            if (write(fd, &digit, 1) != 1) _exit(4);
        }
        _exit(0);
    }
    for (auto& ends : pipes) close(ends[1]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Pipe 0 was on 1 and went to 2, pipe 1 was on 2 and went to 0, pipe 2
    // was on 0 and went to 1.
    const char expected[] = {'2', '0', '1'};
    for (int i = 0; i < 3; ++i) {
        char got = 0;
        EXPECT_EQ(read(pipes[i][0], &got, 1), 1);
        EXPECT_EQ(got, expected[i]) << "pipe " << i;
        close(pipes[i][0]);
    }
}

TEST(ChildStart, TheFailingStepAndItsErrorReachTheParent) {
    struct Case {
        const char* name;
        const char* program;
        int error;  // 0: the program was executed
    } cases[] = {
        {"executed", "/bin/true", 0},
        {"missing", "/nonexistent/program", ENOENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int ends[2];
        ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            char* argv[] = {const_cast<char*>(c.program), nullptr};
            adapter::executeOrReport(c.program, argv, ends[1], 7);
        }
        close(ends[1]);
        adapter::StartFailure failure = adapter::readStartFailure(ends[0]);
        close(ends[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_EQ(failure.error, c.error);
        if (c.error != 0) {
            EXPECT_EQ(failure.step, 7);
            EXPECT_EQ(WEXITSTATUS(status), 127);
        } else {
            EXPECT_EQ(WEXITSTATUS(status), 0);
        }
    }
}

}  // namespace
