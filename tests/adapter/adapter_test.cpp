// validator-adapter judged as a whole process: real checkers of both
// dialects and a stand-in checker behind it, every verdict mapping, the
// judge errors and the feedback files.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "adapter_runner.h"
#include "harness.h"

using harness::cp866;
using namespace adapter_test;

namespace {

// ---- The current dialect, through real checkers ----------------------------

TEST(CurrentDialect, MapsEveryVerdictOfARealChecker) {
    struct Case {
        const char* name;
        const char* checker;
        Scenario scenario;
        int exitCode;
        const char* message;
    } cases[] = {
        {"accepted", "chk_int", {"", "42", "42\n"}, Accepted, "ok\n"},
        {"wrong answer", "chk_int", {"", "42", "41\n"}, Rejected, "WA Неверный ответ\n"},
        {"presentation error",
         "chk_int",
         {"", "42", "7.0\n"},
         Rejected,
         "PE Неверный формат вывода\nВместо \"7.0\" ожидалось целое число\n"},
        {"empty output",
         "chk_int",
         {"", "42", ""},
         Rejected,
         "PE Неверный формат вывода\nНеожиданный конец файла, ожидалось целое число\n"},
        {"extra output",
         "chk_twoline",
         {"", "a\nb\n", "a\nb\nc\n"},
         Rejected,
         "PE Неверный формат вывода\nЛишняя информация в выходном файле\n"},
        {"lines compared", "chk_twoline", {"", "a\r\nb\r\n", "a\nb"}, Accepted, "ok\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Adapter adapter;
        expectVerdict(adapter.run(harness::checkerPath(c.checker), c.scenario), c.exitCode, c.message);
    }
}

TEST(CurrentDialect, FailIsAJudgeErrorWithTheConsoleLineInUtf8) {
    Adapter adapter;
    AdapterRun run = adapter.run(harness::checkerPath("chk_int"), {"", "y", "42\n"});
    const std::string comment = "Вместо \"y\" ожидалось целое число (" + adapter.answerPath() + ")";
    expectJudgeError(run, "the checker reported a fail: ОШИБКА " + comment);
    ASSERT_TRUE(run.message.has_value());
    EXPECT_EQ(*run.message, "ОШИБКА\n" + comment + "\n");
}

// A jury's file that is not there is no empty file: an empty output is not
// accepted against it, the judging system learns of the fault.
TEST(CurrentDialect, MissingJuryFileIsAJudgeError) {
    struct Case {
        const char* checker;
        Scenario scenario;
        const char* file;
    } cases[] = {
        {"chk_twoline", {"", std::nullopt, ""}, "answer.txt"},
        {"chk_buses", {"", std::nullopt, ""}, "answer.txt"},
        {"chk_sum", {std::nullopt, "", ""}, "input.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.checker);
        Adapter adapter;
        AdapterRun run = adapter.run(harness::checkerPath(c.checker), c.scenario);
        expectJudgeError(run,
                         "the checker reported a fail: ОШИБКА Отсутствует файл " + adapter.workspace().path(c.file));
    }
}

TEST(CurrentDialect, TheCheckerReadsEveryByteOfStandardInput) {
    // The stand-in copies what it reads as the output into its result file.
    std::string comment;
    for (int round = 0; round < 64; ++round) {
        for (int b = 0; b < 256; ++b) comment += static_cast<char>(b);
    }
    const std::string output =
        ".Result Number = 1\r\n.Result Description = WA\r\n.Check Comments = " + comment + "\r\n";
    Adapter adapter;
    AdapterRun run = adapter.run(fakeChecker(), {"", "echo 0\n", output});
    // As the native front end shows them: control bytes as blanks, and the
    // characters U+007F..U+00BF (DEL, ° · ¤ and the no-break space) as '?'.
    std::string shown = std::string(32, ' ');
    for (int b = 0x20; b < 0x7F; ++b) shown += static_cast<char>(b);
    shown +=
        "?АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмноп░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
        "рстуфхцчшщъыьэюяЁёЄєЇїЎў?∙?√№?■?";
    std::string expected;
    for (int round = 0; round < 64; ++round) expected += shown;
    expectVerdict(run, Rejected, "WA\n" + expected + "\n");
}

// ---- The legacy dialect, through its checker --------------------------------

TEST(LegacyDialect, MapsEveryVerdictOfARealChecker) {
#ifndef ADAPTER_TEST_LEGACY_CHECKER
    GTEST_SKIP() << "the legacy checker is not built";
#else
    const std::string answer = "5\n(a+b)\n1\n";
    struct Case {
        const char* name;
        const char* output;
        int exitCode;
        const char* message;
    } cases[] = {
        {"accepted", "5\na+b\n1\n", Accepted, "ok\n"},
        {"wrong item", "4\na+b\n1\n", Rejected, "WA Неверный ответ\nНеверный ответ на пункт A\n"},
        {"slower expression", "5\n(a+b)*c\n3\n", Rejected, "WA Неверный ответ\nСлишком много!\n"},
        {"presentation error", "x\n", Rejected, "PE Неверный формат вывода\n Вместо \"x\" ожидалось дл. целое\n"},
        {"extra output", "5\na+b\n1\nmore\n", Rejected,
         "PE Неверный формат вывода\nЛишняя информация в выходном файле\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Adapter adapter;
        expectVerdict(adapter.run(harness::checkerPath("chk_expr"), {"1 2", answer, c.output}), c.exitCode, c.message);
    }
#endif
}

TEST(LegacyDialect, FailIsAJudgeErrorWithTheResultFileInUtf8) {
#ifndef ADAPTER_TEST_LEGACY_CHECKER
    GTEST_SKIP() << "the legacy checker is not built";
#else
    Adapter adapter;
    AdapterRun run = adapter.run(harness::checkerPath("chk_expr"), {"1 2", "y\n", "5\na+b\n1\n"});
    const std::string comment = " Вместо \"y\" ожидалось дл. целое (" + adapter.answerPath() + ")";
    expectJudgeError(run, "the checker reported a fail: Облом " + comment);
    ASSERT_TRUE(run.message.has_value());
    EXPECT_EQ(*run.message, "Облом\n" + comment + "\n");
#endif
}

// ---- Result files and endings of a stand-in checker ------------------------

TEST(ResultFile, PartialCreditAndLegacyNumbersAreRejections) {
    struct Case {
        const char* name;
        std::string resultFile;
        const char* message;
    } cases[] = {
        {"partial credit 3", currentFile("9", "PC3 Частично верный ответ", "почти"),
         "PC3 Частично верный ответ\nпочти\n"},
        {"partial credit, no number", currentFile("6", "PC Частично верный ответ", ""), "PC Частично верный ответ\n"},
        {"partial credit -7", currentFile("-1", "PC-7 Частично верный ответ", ""), "PC-7 Частично верный ответ\n"},
        {"legacy partial credit", legacyFile("1", "PC Частично-верный ответ", "ё№░╬■"),
         "PC Частично-верный ответ\nё№░╬■\n"},
        {"legacy presentation error", legacyFile("3", "PE Неверный формат вывода", "x"),
         "PE Неверный формат вывода\nx\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Adapter adapter;
        expectVerdict(adapter.run(fakeChecker(), {c.resultFile, "0\n", ""}), Rejected, c.message);
    }
}

TEST(ResultFile, NumbersThatAreNoVerdictAreJudgeErrors) {
    struct Case {
        const char* name;
        std::string resultFile;
        const char* problem;
        const char* message;
    } cases[] = {
        {"current 3", currentFile("3", "?", "c"), "the checker reported a fail: ? c", "?\nc\n"},
        {"current 5", currentFile("5", "ОШИБКА", "c"), "the checker reported a fail", "ОШИБКА\nc\n"},
        {"legacy 4", legacyFile("4", "Облом", "c"), "the checker reported a fail", "Облом\nc\n"},
        {"current 128", currentFile("128", "PC122 Частично верный ответ", ""), "not in a known form",
         "judge error: the checker's result file is not in a known form\n"},
        {"legacy 5", legacyFile("5", "?", ""), "not in a known form",
         "judge error: the checker's result file is not in a known form\n"},
        {"no number", currentFile("", "ok", ""), "not in a known form",
         "judge error: the checker's result file is not in a known form\n"},
        {"cut short", ".Result Number = 0\r\n.Result Description = ok\r\n.Check Com", "not in a known form",
         "judge error: the checker's result file is not in a known form\n"},
        // The result file is made empty for the checker: an empty one is none.
        {"empty", "", "the checker wrote no result file", "judge error: the checker wrote no result file\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Adapter adapter;
        AdapterRun run = adapter.run(fakeChecker(), {c.resultFile, "0\n", ""});
        expectJudgeError(run, c.problem);
        EXPECT_EQ(run.message, c.message);
    }
}

TEST(CheckerEnding, UnexpectedEndingsAreJudgeErrors) {
    const std::string accepted = currentFile("0", "ok", "");
    struct Case {
        const char* name;
        std::optional<std::string> resultFile;
        std::string orders;  // exit code or "kill", then the console
        const char* problem;
        std::string message;
    } cases[] = {
        {"no result file", std::nullopt, "0\n", "the checker wrote no result file",
         "judge error: the checker wrote no result file\n"},
        {"killed", accepted, "kill\n" + cp866("Прервано\r\n"), "the checker was ended by signal 9",
         "judge error: the checker was ended by signal 9\nПрервано\n"},
        {"exit code 7 with a result file", accepted, "7\n", "the checker ended with exit code 7: ok",
         "judge error: the checker ended with exit code 7: ok\n"},
        {"exit code 3, no result file", std::nullopt, "3\n" + cp866("что-то\r\n"), "the checker ended with exit code 3",
         "judge error: the checker ended with exit code 3\nчто-то\n"},
        {"legacy fail on the console", std::nullopt, "4\n" + cp866("Облом Невозможно создать файл результатов \r\n"),
         "the checker reported a fail: Облом Невозможно создать файл результатов",
         "Облом\nНевозможно создать файл результатов\n"},
        {"current fail with a comment over two lines", std::nullopt,
         "5\n" + cp866("ОШИБКА Первая строка\r\nвторая \r\n"), "the checker reported a fail",
         "ОШИБКА\nПервая строка  вторая\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Adapter adapter;
        AdapterRun run = adapter.run(fakeChecker(), {c.resultFile, c.orders, ""});
        expectJudgeError(run, c.problem);
        EXPECT_EQ(run.message, c.message);
    }
}

// A result file that says a verdict while the exit code says the checker
// failed is no verdict: judgemessage.txt says the judge error (and what the
// checker printed), never the verdict, in both dialects.
TEST(CheckerEnding, AVerdictThatTheExitCodeContradictsIsAJudgeError) {
    struct Case {
        const char* name;
        std::string resultFile;
        std::string orders;  // exit code, then the console
        const char* problem;
        std::string message;
    } cases[] = {
        {"ok, exit code 1", currentFile("0", "ok", ""), "1\n", "the checker ended with exit code 1: ok",
         "judge error: the checker ended with exit code 1: ok\n"},
        {"ok, exit code 3", currentFile("0", "ok", ""), "3\n", "the checker ended with exit code 3: ok",
         "judge error: the checker ended with exit code 3: ok\n"},
        {"ok, exit code 5, a console line", currentFile("0", "ok", ""), "5\n" + cp866("сбой\r\n"),
         "the checker ended with exit code 5: ok", "judge error: the checker ended with exit code 5: ok\nсбой\n"},
        {"a wrong answer with a comment, exit code 5", currentFile("1", "WA Неверный ответ", "не то"), "5\n",
         "the checker ended with exit code 5: WA Неверный ответ не то",
         "judge error: the checker ended with exit code 5: WA Неверный ответ не то\n"},
        {"legacy ok, exit code 1", legacyFile("0", "ok", ""), "1\n", "the checker ended with exit code 1: ok",
         "judge error: the checker ended with exit code 1: ok\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Adapter adapter;
        AdapterRun run = adapter.run(fakeChecker(), {c.resultFile, c.orders, ""});
        expectJudgeError(run, c.problem);
        EXPECT_EQ(run.message, c.message);
        EXPECT_EQ(run.errorFile, std::string(c.problem) + "\n");

        // ejudge is told the judge error too, never the verdict.
        Adapter ejudge;
        const std::string input = ejudge.workspace().write("input.txt", c.resultFile);
        const std::string answer = ejudge.workspace().write("answer.txt", c.orders);
        Launch launch = ejudge.packageFormat(fakeChecker(), {c.resultFile, c.orders, ""});
        launch.arguments = {"--ejudge", fakeChecker(), input, launch.standardInput, answer};
        AdapterRun told = ejudge.run(launch);
        EXPECT_EQ(told.process.exitCode, 6);
        EXPECT_EQ(told.process.errors, std::string(ErrorPrefix) + c.problem + "\n");
    }
}

TEST(CheckerEnding, ResultFileOfAnEarlierRunIsNotTaken) {
    Adapter adapter;
    adapter.workspace().write("feedback/checker_result.txt", currentFile("0", "ok", ""));
    AdapterRun run = adapter.run(fakeChecker(), {std::nullopt, "0\n", ""});
    expectJudgeError(run, "the checker wrote no result file");
}

TEST(CheckerEnding, AResultFileOfUpToOneMebibyteIsRead) {
    // The limit batch-judge shares: a long comment is a comment, and a file
    // over the limit is refused, never read in part.
    const std::string head = currentFile("0", "ok", "");
    const std::size_t fixed = head.size();  // the three lines with an empty comment
    struct Case {
        const char* name;
        std::size_t commentSize;
        bool read;
    } cases[] = {
        {"a 70 KB comment", 70000, true},
        {"exactly 1 MiB", (std::size_t{1} << 20) - fixed, true},
        {"one byte more", (std::size_t{1} << 20) - fixed + 1, false},
        {"2 MiB", std::size_t{2} << 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Adapter adapter;
        const std::string comment(c.commentSize, 'x');
        AdapterRun run = adapter.run(fakeChecker(), {currentFile("0", "ok", comment), "0\n", ""});
        if (c.read) {
            expectVerdict(run, Accepted, "ok\n" + comment + "\n");
        } else {
            expectJudgeError(run, "the checker's result file is larger than 1048576 bytes");
        }
    }
}

// ---- Checkers that cannot be started ---------------------------------------

TEST(CheckerStart, MissingOrNotExecutableCheckerIsAJudgeError) {
    Adapter adapter;
    const std::string plainFile = adapter.workspace().write("not_executable", "#!/bin/sh\nexit 0\n");
    chmod(plainFile.c_str(), 0644);
    struct Case {
        const char* name;
        std::string checker;
        const char* reason;
    } cases[] = {
        {"missing", adapter.workspace().path("no_such_checker"), "No such file or directory"},
        {"not executable", plainFile, "Permission denied"},
        {"a folder", adapter.workspace().folder(), "Permission denied"},
        // Named by path only: a bare name is not looked up in PATH.
        {"bare name", "true", "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdapterRun run = adapter.run(c.checker, {"", "", "1\n"});
        const std::string problem = "cannot start the checker " + c.checker + ": " + c.reason;
        expectJudgeError(run, problem);
        EXPECT_EQ(run.message, "judge error: " + problem + "\n");
    }
}

// ---- The feedback folder ---------------------------------------------------

TEST(FeedbackFolder, UnwritableFolderIsAJudgeError) {
    Adapter adapter;
    const std::string underAFile = adapter.workspace().write("plain_file", "") + "/sub";
    AdapterRun run = adapter.run(harness::checkerPath("chk_int"), {"", "42", "42\n"}, underAFile);
    expectJudgeError(run, "cannot open the folder " + underAFile + ": Not a directory");

    run = adapter.run(harness::checkerPath("chk_int"), {"", "42", "42\n"}, adapter.workspace().path("missing"));
    expectJudgeError(run, "No such file or directory");
}

TEST(FeedbackFolder, FilesThatCannotBeReplacedAreJudgeErrors) {
    for (const char* blocked : {"judgemessage.txt", "judgeerror.txt"}) {
        SCOPED_TRACE(blocked);
        Adapter adapter;
        // A folder in the file's place: root may write anywhere, but not that.
        mkdir((adapter.feedback() + "/" + blocked).c_str(), 0755);
        AdapterRun run = adapter.run(harness::checkerPath("chk_int"), {"", "42", "42\n"});
        expectJudgeError(run, "cannot remove " + adapter.feedback() + "/" + blocked + ": Is a directory");
    }
}

TEST(FeedbackFolder, UnusableScratchAreaIsAJudgeError) {
    Adapter adapter;
    Launch launch = adapter.packageFormat(harness::checkerPath("chk_int"), {"", "42", "42\n"});
    launch.tmpdir = adapter.workspace().path("missing");
    AdapterRun run = adapter.run(launch);
    const std::string problem = "cannot create a file in " + launch.tmpdir + ": No such file or directory";
    expectJudgeError(run, problem);
    EXPECT_EQ(run.message, "judge error: " + problem + "\n");
}

// ---- Command line ----------------------------------------------------------

TEST(CommandLine, WrongArgumentCountGivesTheUsage) {
    const std::string usage =
        "usage: validator-adapter CHECKER input_file answer_file feedback_dir [arguments...] < contestant_output\n"
        "       validator-adapter --ejudge CHECKER input_file output_file correct_file [arguments...]\n";
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
    } cases[] = {
        {{}, JudgeError},
        {{"a", "b", "c"}, JudgeError},
        {{"--ejudge"}, 6},
        {{"--ejudge", "a", "b", "c"}, 6},
    };
    harness::Workspace workspace;
    const std::string empty = workspace.write("empty", "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.size());
        harness::ProcessResult run =
            harness::runProgram(harness::checkerPath("validator-adapter"), c.arguments, std::nullopt, {}, empty);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.errors, usage);
        EXPECT_EQ(run.console, "");
    }
}

TEST(CommandLine, ArgumentsAfterTheFeedbackFolderAreIgnored) {
    // What DOMjudge's compare arguments and Kattis' validator_flags add.
    for (std::vector<std::string> extra : {std::vector<std::string>{"case_sensitive"},
                                           {"case_sensitive", "space_change_sensitive", "float_tolerance", "1e-6"},
                                           {""}}) {
        SCOPED_TRACE(extra.size());
        Adapter adapter;
        expectVerdict(adapter.run(adapter.packageFormat(harness::checkerPath("chk_int"), {"", "42", "42\n"}, extra)),
                      Accepted, "ok\n");
        expectVerdict(adapter.run(adapter.packageFormat(harness::checkerPath("chk_int"), {"", "42", "41\n"}, extra)),
                      Rejected, "WA Неверный ответ\n");
    }
}

}  // namespace
