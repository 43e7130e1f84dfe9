// Verdicts of the legacy dialect: codes, the extra-output check, the result
// file and the exit codes.
#include <gtest/gtest.h>

#include <filesystem>

#include "driver_support.h"

using harness::cp866;
using harness::Files;
using legacy_test::drive;
using legacy_test::expectDriverVerdict;
using legacy_test::verdictLine;

namespace {

struct Case {
    const char* finish;
    std::string output;
    int code;
    std::string comment;
};

TEST(LegacyVerdict, EachCodeInBothChannels) {
    const std::string unknown = "Неизвестный код ???";
    const std::string extra = "Лишняя информация в выходном файле";
    const Case cases[] = {
        {"finish=0", "", 0, ""},
        {"finish=0:fine", " \t\r\n  \n", 0, "fine"},
        {"finish=1:half", "", 1, "half"},
        {"finish=2:wrong", "", 2, "wrong"},
        {"finish=3:malformed", "", 3, "malformed"},
        {"finish=4:broken", "", 4, "broken"},
        // Extra output, directly or found by the check of code 0; the
        // comment given is replaced.
        {"finish=5:mine", "", 3, extra},
        {"finish=0:mine", "  x", 3, extra},
        {"finish=0", "\f", 3, extra},  // a form feed is no blank
        // Extra output does not matter for other codes.
        {"finish=2:wrong", "x", 2, "wrong"},
        {"finish=6:c", "", 4, unknown},
        {"finish=7:c", "", 4, unknown},
        {"finish=127:c", "", 4, unknown},
        {"finish=-1:c", "", 4, unknown},
        {"finish=-128:c", "", 4, unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.finish) + " on [" + c.output + "]");
        expectDriverVerdict({c.finish}, Files{"", c.output, ""}, c.code, c.comment);
    }
}

TEST(LegacyVerdict, CommentBytesAreWrittenAsTheyAre) {
    expectDriverVerdict({"finish=2:" + cp866("Неверно: 5 вместо 6")}, Files{}, 2, "Неверно: 5 вместо 6");
    expectDriverVerdict({"finish=2: two  blanks "}, Files{}, 2, " two  blanks ");
}

TEST(LegacyVerdict, WithoutFinishTheRunIsAccepted) {
    expectDriverVerdict({}, Files{"", "\r\n", ""}, 0, "");
    expectDriverVerdict({}, Files{"", "left", ""}, 3, "Лишняя информация в выходном файле");
}

TEST(LegacyVerdict, ExtraOutputAfterReadingIsFoundAfterTheLastRead) {
    expectDriverVerdict({"out.readInt32", "finish=0:c"}, Files{"", "5 \r\n", ""}, 0, "c");
    expectDriverVerdict({"out.readInt32", "finish=0:c"}, Files{"", "5 6", ""}, 3, "Лишняя информация в выходном файле");
}

TEST(LegacyVerdict, UnwritableResultFileIsAFailOnTheConsole) {
    const std::string line = verdictLine(4, "Невозможно создать файл результатов");
    const char* names[] = {"missing/result.txt", "/dev/full", "."};
    const char* finishes[] = {"finish=0", "finish=2:c", "finish=4:c", "finish=9:c"};
    for (const char* name : names) {
        for (const char* operation : finishes) {
            SCOPED_TRACE(std::string(name) + " " + operation);
            auto run = drive({operation}, Files{}, name);
            EXPECT_EQ(harness::utf8(run.process.console), harness::utf8(line));
            EXPECT_EQ(run.process.exitCode, 4);
        }
    }
}

TEST(LegacyVerdict, ResultFileIsWrittenByItsWholeName) {
    // The first 255 bytes name another file in the workspace; the verdict
    // goes to the whole name, never to the shorter one.
    const std::string fileName(9, 'r');
    std::string shortName;
    for (int i = 0; i < 123; ++i) shortName += "./";
    shortName += fileName;
    ASSERT_EQ(shortName.size(), 255u);
    harness::Workspace workspace;
    for (const char* name : {"input.txt", "output.txt", "answer.txt"}) workspace.write(name, "");
    auto run = harness::runProgram(harness::driverPath("legacycore_driver"),
                                   {"finish=0", "--", "input.txt", "output.txt", "answer.txt", shortName + "xx"},
                                   std::nullopt, workspace.folder());
    EXPECT_EQ(run.console, "\r\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_FALSE(std::filesystem::exists(workspace.path(fileName)));
    EXPECT_EQ(workspace.read(fileName + "xx"), harness::legacyResultFileText(0, "ok", ""));
}

TEST(LegacyVerdict, ExistingResultFileIsReplaced) {
    harness::Workspace workspace;
    for (const char* name : {"input.txt", "output.txt", "answer.txt"}) workspace.write(name, "");
    workspace.write("result.txt", std::string(2000, 'z'));
    auto run = harness::runProgram(harness::driverPath("legacycore_driver"),
                                   {"finish=1:c", "--", "input.txt", "output.txt", "answer.txt", "result.txt"},
                                   std::nullopt, workspace.folder());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(workspace.read("result.txt"), harness::legacyResultFileText(1, "PC Частично-верный ответ", "c"));
}

}  // namespace
