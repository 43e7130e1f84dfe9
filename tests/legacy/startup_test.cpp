// Start-up of the legacy dialect: the command line, the usage text and what
// a missing or unreadable file means for each stream.
#include <gtest/gtest.h>

#include <filesystem>

#include "driver_support.h"

using harness::Files;
using legacy_test::drive;
using legacy_test::expectDriverVerdict;
using legacy_test::verdictLine;

namespace {

const std::string Usage =
    "Программа должна запускаться с параметрами: <INPUT-FILE> <OUTPUT-FILE> <ANSWER-FILE> [<Result_File>]";

TEST(LegacyStartUp, WrongArgumentCountIsAFailWithTheFixedUsage) {
    const std::vector<std::vector<std::string>> commandLines = {
        {}, {"a"}, {"a", "b"}, {"a", "b", "c", "result.txt", "e"}};
    for (const auto& args : commandLines) {
        SCOPED_TRACE(args.size());
        harness::Workspace workspace;
        std::vector<std::string> arguments = {"--"};
        arguments.insert(arguments.end(), args.begin(), args.end());
        // The program's own name is not part of the text.
        auto run = harness::runProgram(harness::driverPath("legacycore_driver"), arguments,
                                       "C:\\JUDGE\\CHK_EXPR.EXE", workspace.folder());
        EXPECT_EQ(harness::utf8(run.console), harness::utf8(verdictLine(4, Usage)));
        EXPECT_EQ(run.exitCode, 4);
        EXPECT_FALSE(workspace.read("result.txt").has_value()) << "no result file is named yet";
    }
}

TEST(LegacyStartUp, MissingOutputIsAPresentationError) {
    expectDriverVerdict({"finish=0"}, Files{"", std::nullopt, ""}, 3, " Отсутствует файл output.txt");
}

TEST(LegacyStartUp, OutputThatIsAFolderDoesNotOpen) {
    harness::Workspace workspace;
    std::filesystem::create_directory(workspace.path("output.txt"));
    auto run = harness::runProgram(harness::driverPath("legacycore_driver"),
                                   {"--", "input.txt", "output.txt", "answer.txt"}, std::nullopt,
                                   workspace.folder());
    EXPECT_EQ(run.console, verdictLine(3, " Отсутствует файл output.txt"));
    EXPECT_EQ(run.exitCode, 3);
}

TEST(LegacyStartUp, MissingJuryFilesReadAsEmpty) {
    auto run = drive({"in.atEnd", "ans.atEnd", "ans.nextChar", "ans.skipBlanks", "finish=0"},
                     Files{std::nullopt, "", std::nullopt});
    EXPECT_EQ(run.process.errors, "in.atEnd 1\nans.atEnd 1\nans.nextChar 26\nans.skipBlanks 26\n");
    EXPECT_EQ(run.process.console, verdictLine(0, ""));
    EXPECT_EQ(run.process.exitCode, 0);
}

TEST(LegacyStartUp, ReadingAMissingJuryFileFaultsNamingIt) {
    expectDriverVerdict({"ans.readInt32"}, Files{"", "", std::nullopt}, 4, " Неожиданный конец файла (answer.txt)");
    expectDriverVerdict({"in.readLine"}, Files{std::nullopt, "", ""}, 4, " Неожиданный конец файла (input.txt)");
}

TEST(LegacyStartUp, ReadErrorIsAFail) {
    // Reading the start of a process's own memory fails with an error, not
    // with the end of the file.
    const std::string name = "/proc/self/mem";
    auto out = harness::runProgram(harness::driverPath("legacycore_driver"), {"--", "/dev/null", name, "/dev/null"});
    EXPECT_EQ(out.console, verdictLine(4, "Ошибка чтения " + name));
    EXPECT_EQ(out.exitCode, 4);
    auto ans = harness::runProgram(harness::driverPath("legacycore_driver"), {"--", "/dev/null", "/dev/null", name});
    EXPECT_EQ(ans.console, verdictLine(4, "Ошибка чтения " + name + " (" + name + ")"));
    EXPECT_EQ(ans.exitCode, 4);
}

TEST(LegacyStartUp, FileNameTooLongToHoldOpensNothing) {
    // The first 255 bytes name an existing file; the whole name does not.
    const std::string fileName(9, 'f');
    std::string shortName;
    for (int i = 0; i < 123; ++i) shortName += "./";
    shortName += fileName;
    ASSERT_EQ(shortName.size(), 255u);
    harness::Workspace workspace;
    workspace.write(fileName, "7");
    workspace.write("output.txt", "");
    auto input = harness::runProgram(harness::driverPath("legacycore_driver"),
                                     {"in.atEnd", "--", shortName + "xx", "output.txt", fileName}, std::nullopt,
                                     workspace.folder());
    EXPECT_EQ(input.errors, "in.atEnd 1\n");
    EXPECT_EQ(input.exitCode, 0);
    auto output = harness::runProgram(harness::driverPath("legacycore_driver"),
                                      {"--", fileName, shortName + "xx", fileName}, std::nullopt, workspace.folder());
    EXPECT_EQ(output.console, harness::cp866("PE Неверный формат вывода ") +
                                  (harness::cp866(" Отсутствует файл ") + shortName).substr(0, 255) + " \r\n");
    EXPECT_EQ(output.exitCode, 3);
}

}  // namespace
