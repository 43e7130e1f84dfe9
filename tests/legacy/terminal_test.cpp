// On a terminal every verdict text of the legacy dialect is shown in its
// colour, the colour is set back to grey after it, and a fail rings the
// bell before its word.
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

#include "harness.h"

using harness::cp866;

namespace {

const std::string Grey = "\x1b[39m";

// Runs the driver with its output on a raw pseudo-terminal and returns what
// the terminal received.
std::string runOnTerminal(const std::vector<std::string>& operations, const std::string& output,
                          bool withResultFile = false) {
    harness::Workspace workspace;
    workspace.write("output.txt", output);
    std::string program = harness::driverPath("legacycore_driver");
    std::vector<std::string> arguments = {program};
    arguments.insert(arguments.end(), operations.begin(), operations.end());
    arguments.insert(arguments.end(), {"--", "input.txt", "output.txt", "answer.txt"});
    if (withResultFile) arguments.push_back("result.txt");

    termios raw{};
    cfmakeraw(&raw);
    int master = -1;
    pid_t child = forkpty(&master, nullptr, &raw, nullptr);
    if (child == 0) {
        unsetenv("LC_ALL");
        unsetenv("LC_CTYPE");
        setenv("LANG", "C", 1);
        if (chdir(workspace.folder().c_str()) != 0) _exit(120);
        std::vector<char*> argv;
        for (auto& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(121);
    }
    std::string received;
    char block[4096];
    for (;;) {
        ssize_t got = read(master, block, sizeof block);
        if (got > 0) {
            received.append(block, static_cast<size_t>(got));
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else {
            break;  // EIO once the child has closed the terminal
        }
    }
    close(master);
    int status = 0;
    waitpid(child, &status, 0);
    return received;
}

TEST(LegacyTerminal, EachVerdictInItsColour) {
    struct Case {
        const char* operation;
        std::string output;
        std::string expected;
    };
    const std::string pe = cp866("PE Неверный формат вывода");
    const Case cases[] = {
        {"finish=0", "", "\x1b[92mok" + Grey + "  \r\n" + Grey},
        {"finish=0", "x", "\x1b[96m" + pe + Grey + " " + cp866("Лишняя информация в выходном файле") + " \r\n" + Grey},
        {"finish=1:c", "", "\x1b[93m" + cp866("PC Частично-верный ответ") + Grey + " c \r\n" + Grey},
        {"finish=2:c", "", "\x1b[91m" + cp866("WA Неверный ответ") + Grey + " c \r\n" + Grey},
        {"finish=3:c", "", "\x1b[91m" + pe + Grey + " c \r\n" + Grey},
        {"finish=4:c", "", "\a\x1b[91m" + cp866("Облом") + Grey + " c \r\n"},
        {"finish=9:c", "", "\a\x1b[91m" + cp866("Облом") + Grey + " " + cp866("Неизвестный код ???") + " \r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        EXPECT_EQ(runOnTerminal({c.operation}, c.output), c.expected);
    }
}

TEST(LegacyTerminal, WithAResultFileOnlyTheBellAndAnEmptyLine) {
    EXPECT_EQ(runOnTerminal({"finish=4:c"}, "", true), "\a\r\n");
    EXPECT_EQ(runOnTerminal({"finish=2:c"}, "", true), "\r\n" + Grey);
}

}  // namespace
