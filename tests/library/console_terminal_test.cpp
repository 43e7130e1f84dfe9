// On a terminal the verdict is coloured, a fail rings the bell, and the
// texts follow the terminal's character set.
#include <gtest/gtest.h>

#include "harness.h"

using harness::cp866;

namespace {

using harness::TerminalLocale;

// Runs the driver with its output on a terminal and returns what the
// terminal received.
std::string runOnTerminal(const std::vector<std::string>& operations, const TerminalLocale& locale,
                          const std::string& output = "") {
    harness::Workspace workspace;
    workspace.write("output.txt", output);
    std::vector<std::string> arguments = operations;
    arguments.insert(arguments.end(), {"--", "input.txt", "output.txt", "answer.txt"});
    return harness::runOnTerminal(harness::driverPath("checkcore_driver"), arguments, workspace.folder(), locale);
}

const TerminalLocale PlainLocale{nullptr, nullptr, "C"};
const TerminalLocale Utf8Locale{nullptr, nullptr, "ru_RU.UTF-8"};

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
