// On a terminal the verdict is coloured, a fail rings the bell, and the
// texts follow the terminal's character set.
#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "harness.h"

using harness::cp866;

namespace {

struct Environment {
    const char* lcAll;
    const char* lcCtype;
    const char* lang;
};

// Runs the driver with its output on a raw pseudo-terminal and returns what
// the terminal received.
std::string runOnTerminal(const std::vector<std::string>& operations, const Environment& environment,
                          const std::string& output = "") {
    harness::Workspace workspace;
    workspace.write("output.txt", output);
    std::string program = harness::driverPath("checkcore_driver");
    std::vector<std::string> arguments = {program};
    arguments.insert(arguments.end(), operations.begin(), operations.end());
    arguments.insert(arguments.end(), {"--", "input.txt", "output.txt", "answer.txt"});

    termios raw{};
    cfmakeraw(&raw);
    int master = -1;
    pid_t child = forkpty(&master, nullptr, &raw, nullptr);
    if (child == 0) {
        auto set = [](const char* name, const char* value) {
            if (value != nullptr) {
                setenv(name, value, 1);
            } else {
                unsetenv(name);
            }
        };
        set("LC_ALL", environment.lcAll);
        set("LC_CTYPE", environment.lcCtype);
        set("LANG", environment.lang);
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

const Environment PlainLocale{nullptr, nullptr, "C"};
const Environment Utf8Locale{nullptr, nullptr, "ru_RU.UTF-8"};

TEST(TerminalConsole, EachVerdictInItsColour) {
    struct Case {
        std::vector<std::string> operations;
        std::string output;
        std::string expected;
    };
    const Case cases[] = {
        {{"finish=0"}, "", "\x1b[92mok\x1b[39m  \r\n"},
        {{"finish=0"}, "extra", "\x1b[96m" + cp866("PE Неверный формат вывода") + "\x1b[39m " +
                                    cp866("Лишняя информация в выходном файле") + " \r\n"},
        {{"finish=1:c"}, "", "\x1b[91m" + cp866("WA Неверный ответ") + "\x1b[39m c \r\n"},
        {{"finish=2:c"}, "", "\x1b[91m" + cp866("PE Неверный формат вывода") + "\x1b[39m c \r\n"},
        {{"finish=5:c"}, "", "\x1b[91m" + cp866("ОШИБКА") + "\a\x1b[39m c \r\n"},
        {{"finish=7:c"}, "", "\x1b[93mPC1" + cp866(" Частично верный ответ") + "\x1b[39m c \r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operations[0]);
        EXPECT_EQ(runOnTerminal(c.operations, PlainLocale, c.output), c.expected);
    }
}

TEST(TerminalConsole, Utf8TerminalsGetUtf8) {
    EXPECT_EQ(runOnTerminal({"finish=1"}, Utf8Locale), "\x1b[91mWA Неверный ответ\x1b[39m  \r\n");
    EXPECT_EQ(runOnTerminal({"finish=1"}, {nullptr, "en_US.utf8", "C"}),
              "\x1b[91mWA Неверный ответ\x1b[39m  \r\n");
    // LC_ALL outranks the others.
    EXPECT_EQ(runOnTerminal({"finish=1"}, {"C", "ru_RU.UTF-8", "ru_RU.UTF-8"}),
              "\x1b[91m" + cp866("WA Неверный ответ") + "\x1b[39m  \r\n");
}

}  // namespace
