// Start-up: the command line, the usage text, and what a missing or
// unreadable file means for each stream.
#include <gtest/gtest.h>

#include <filesystem>

#include "driver_support.h"

using harness::consoleLine;
using harness::cp866;
using harness::Files;
using harness::resultFileText;
using library_test::drive;

namespace {

std::string usageLine(const std::string& programName) {
    return cp866("ОШИБКА") + " " + cp866("Тестирующая программа должна вызываться со следующими параметрами:") +
           "\r\n" + programName + " <input file> <output file> <answer file> [<result file>] \r\n";
}

TEST(StartUp, WrongArgumentCountShowsTheUsage) {
    const std::vector<std::vector<std::string>> commandLines = {
        {}, {"a"}, {"a", "b"}, {"a", "b", "c", "d", "e"}, {"a", "b", "c", "d", "e", "f"}};
    for (const auto& args : commandLines) {
        SCOPED_TRACE(args.size());
        std::vector<std::string> arguments = {"--"};
        arguments.insert(arguments.end(), args.begin(), args.end());
        auto run = harness::runProgram(harness::driverPath("checkcore_driver"), arguments, "chk_x");
        EXPECT_EQ(run.console, usageLine("chk_x"));
        EXPECT_EQ(run.exitCode, 5);
    }
}

TEST(StartUp, UsageNamesTheProgramAfterItsLastBackslash) {
    const std::pair<const char*, const char*> names[] = {
        {"C:\\JUDGE\\BIN\\CHK_INT.EXE", "CHK_INT.EXE"},
        {"/usr/local/bin/chk_int", "/usr/local/bin/chk_int"},
        {"a\\b/c\\", ""},
    };
    for (auto [argv0, shown] : names) {
        SCOPED_TRACE(argv0);
        auto run = harness::runProgram(harness::driverPath("checkcore_driver"), {"--", "x", "y"}, argv0);
        EXPECT_EQ(run.console, usageLine(shown));
    }
}

TEST(StartUp, UsageFailWritesNoResultFileEvenWithFiveArguments) {
    harness::Workspace workspace;
    auto run = harness::runProgram(harness::driverPath("checkcore_driver"),
                                   {"--", "i", "o", "a", "result.txt", "extra"}, "chk", workspace.folder());
    EXPECT_EQ(run.exitCode, 5);
    EXPECT_FALSE(workspace.read("result.txt").has_value());
}

TEST(StartUp, MissingOutputIsAPresentationError) {
    Files files{"", std::nullopt, ""};
    auto console = drive({"finish=0"}, files);
    EXPECT_EQ(console.process.console, consoleLine("PE Неверный формат вывода", "Отсутствует файл output.txt"));
    EXPECT_EQ(console.process.exitCode, 2);
    auto file = drive({"finish=0"}, files, true);
    EXPECT_EQ(file.process.exitCode, 0);
    EXPECT_EQ(file.resultFile,
              resultFileText(2, "PE Неверный формат вывода", "Отсутствует файл output.txt"));
}

TEST(StartUp, OutputThatIsAFolderDoesNotOpen) {
    harness::Workspace workspace;
    std::filesystem::create_directory(workspace.path("output.txt"));
    auto run = harness::runProgram(harness::driverPath("checkcore_driver"),
                                   {"--", "input.txt", "output.txt", "answer.txt"}, std::nullopt,
                                   workspace.folder());
    EXPECT_EQ(run.console, consoleLine("PE Неверный формат вывода", "Отсутствует файл output.txt"));
}

TEST(StartUp, MissingJuryFilesReadAsEmpty) {
    auto quiet = drive({"in.atEnd", "ans.atEnd", "ans.readLine", "finish=0"}, Files{std::nullopt, "", std::nullopt});
    EXPECT_EQ(quiet.process.console, consoleLine("ok", ""));
    EXPECT_EQ(quiet.process.errors, "in.atEnd 1\nans.atEnd 1\nans.readLine []\n");

    auto number = drive({"ans.readInt32"}, Files{"", "", std::nullopt}, true);
    EXPECT_EQ(number.process.console,
              consoleLine("ОШИБКА", "Неожиданный конец файла, ожидалось целое число (answer.txt)"));
    EXPECT_EQ(number.process.exitCode, 5);
    EXPECT_FALSE(number.resultFile.has_value());
    auto input = drive({"in.nextChar"}, Files{std::nullopt, "", ""});
    EXPECT_EQ(input.process.console, consoleLine("ОШИБКА", "Чтение после конца файла (input.txt)"));
}

TEST(StartUp, ReadErrorIsAFail) {
    // Reading the start of a process's own memory file fails with an I/O error.
    auto run = harness::runProgram(harness::driverPath("checkcore_driver"),
                                   {"--", "/dev/null", "/proc/self/mem", "/dev/null"});
    EXPECT_EQ(run.console, consoleLine("ОШИБКА", "Ошибка чтения файла"));
    EXPECT_EQ(run.exitCode, 5);
    auto jury = harness::runProgram(harness::driverPath("checkcore_driver"),
                                    {"--", "/dev/null", "/dev/null", "/proc/self/mem"});
    EXPECT_EQ(jury.console, consoleLine("ОШИБКА", "Ошибка чтения файла (/proc/self/mem)"));
}

TEST(StartUp, OverlongFileNamesOpenNothing) {
    std::string longName(300, 'n');
    auto run = harness::runProgram(harness::driverPath("checkcore_driver"), {"--", "/dev/null", longName, "/dev/null"});
    EXPECT_EQ(run.console, cp866("PE Неверный формат вывода") + " " +
                               (cp866("Отсутствует файл ") + longName).substr(0, 255) + " \r\n");
    EXPECT_EQ(run.exitCode, 2);
}

}  // namespace
