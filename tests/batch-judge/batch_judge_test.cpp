// batch-judge run as a whole process on small folders of tests made here,
// with the real checkers, a stand-in solution and checker scripts that
// hang, die or leave no result file. The JSON and JUnit reports are read
// back with real parsers.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <thread>

#include <gtest/gtest.h>

#include "batch_judge_support.h"
#include "harness.h"

extern char** environ;

namespace {

using namespace batchtest;

// ---- Layouts ---------------------------------------------------------------

TEST(Layouts, EachFoundByLookingInItsNaturalOrder) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;  // input, answer; "" leaves one out
        std::vector<std::string> arguments;
        std::string layout;
        Rows rows;
    } cases[] = {
        {"package, flat",
         {{"10.in", "10.ans"}, {"2.in", "2.ans"}, {"1.in", "1.ans"}, {"lost.in", ""}},
         {},
         "package",
         {{"1", "AC"}, {"2", "AC"}, {"10", "AC"}, {"lost", "FAIL"}}},
        {"package, data/sample and data/secret",
         {{"data/secret/1.in", "data/secret/1.ans"},
          {"data/sample/1.in", "data/sample/1.ans"},
          {"data/secret/group/2.in", "data/secret/group/2.ans"},
          {"data/secret/10.in", "data/secret/10.ans"}},
         {},
         "package",
         {{"sample/1", "AC"}, {"secret/1", "AC"}, {"secret/10", "AC"}, {"secret/group/2", "AC"}}},
        {"classic",
         {{"10", "10.a"}, {"01", "01.a"}, {"02", ""}, {"", "03.a"}},
         {},
         "classic",
         {{"01", "AC"}, {"02", "FAIL"}, {"03", "FAIL"}, {"10", "AC"}}},
        {"ejudge", {{"002.dat", "002.ans"}, {"001.dat", "001.ans"}}, {}, "ejudge", {{"001", "AC"}, {"002", "AC"}}},
        {"a forced layout among others",
         {{"01", "01.a"}, {"1.in", "1.ans"}},
         {"--layout", "classic"},
         "classic",
         {{"01", "AC"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree tree;
        for (const auto& [input, answer] : c.files) {
            if (!input.empty()) tree.put("tests/" + input, "7\n");
            if (!answer.empty()) tree.put("tests/" + answer, "7\n");
        }
        std::vector<std::string> arguments = {checker("chk_int"), tree.path("tests"), "--answers"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        Report report = judgeWithReports(tree, arguments);
        EXPECT_EQ(report.json["layout"], c.layout);
        EXPECT_EQ(rowsOf(report.json), c.rows);
        bool allAccepted =
            std::all_of(c.rows.begin(), c.rows.end(), [](const auto& row) { return row.second == "AC"; });
        EXPECT_EQ(report.process.exitCode, allAccepted ? 0 : 1);
        EXPECT_EQ(report.process.errors, "");
    }
}

TEST(Layouts, ATestWithoutItsAnswerOrInputIsAFailThatSaysSo) {
    Tree tree;
    tree.put("tests/1.in", "1\n");
    tree.put("tests/2.ans", "2\n");
    Report report = judgeWithReports(tree, {checker("chk_int"), tree.path("tests"), "--answers"});
    EXPECT_EQ(rowNamed(report.json, "1")["comment"], "the test has no answer file");
    EXPECT_EQ(rowNamed(report.json, "2")["comment"], "the test has no input file");
    EXPECT_EQ(report.json["totals"]["FAIL"], 2);
}

// ---- Usage errors and folders that cannot be read ---------------------------

TEST(UsageErrors, ExitTwoWithOneLineOnStandardError) {
    Tree tree;
    intTest(tree, "tests/1.in", "tests/1.ans", "1");
    intTest(tree, "mixed/1.in", "mixed/1.ans", "1");
    intTest(tree, "mixed/001.dat", "mixed/001.ans", "1");
    tree.folder("empty");
    tree.put("expect-bad.txt", "AC 1\nOK 2\n");
    tree.put("notes.txt", "");
    std::string tests = tree.path("tests");
    std::string chk = checker("chk_int");
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string reason;  // a part of the line
    } cases[] = {
        {"no arguments", {}, "CHECKER is required"},
        {"no mode", {chk, tests}, "give exactly one of OUTPUTS, --run COMMAND, --answers and --submissions DIR"},
        {"two modes", {chk, tests, tests, "--answers"}, "give exactly one of"},
        {"checker missing", {tree.path("nothing"), tests, "--answers"}, "cannot run the checker"},
        {"checker not executable", {tree.path("notes.txt"), tests, "--answers"}, "cannot run the checker"},
        {"tests folder missing", {chk, tree.path("nowhere"), "--answers"}, "is not a folder"},
        {"no tests", {chk, tree.path("empty"), "--answers"}, "no tests in"},
        {"several layouts", {chk, tree.path("mixed"), "--answers"}, "several layouts (package, ejudge)"},
        {"unknown layout", {chk, tests, "--answers", "--layout", "odd"}, "--layout"},
        {"outputs folder missing",
         {chk, tests, tree.path("nowhere")},
         "the outputs folder: cannot read the folder " + tree.path("nowhere") + ": No such file or directory"},
        {"solution missing", {chk, tests, "--run", "no-such-program-here"}, "--run: cannot run"},
        {"open quote", {chk, tests, "--run", "'a"}, "--run: not a command"},
        {"named files without --run", {chk, tests, "--answers", "--input-name", "x"}, "go with --run"},
        {"a folder in a file name", {chk, tests, "--run", solution(), "--input-name", "a/b"}, "without a folder"},
        {"expectation file missing", {chk, tests, "--answers", "--expect", tree.path("none")}, "cannot read"},
        {"expectation line malformed",
         {chk, tests, "--answers", "--expect", tree.path("expect-bad.txt")},
         "expect-bad.txt:2: not a line of VERDICT NAME: OK 2"},
        {"zero jobs", {chk, tests, "--answers", "--jobs", "0"}, "--jobs"},
        {"JSON not writable",
         {chk, tests, "--answers", "--json", tree.path("nowhere/r.json")},
         "cannot write " + tree.path("nowhere/r.json") + ": No such file or directory"},
        {"JUnit not writable",
         {chk, tests, "--answers", "--junit", tree.path("tests")},
         "cannot write " + tree.path("tests") + ": Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        harness::ProcessResult result = batchJudge(c.arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_NE(result.errors.find(c.reason), std::string::npos) << result.errors;
        EXPECT_TRUE(result.errors.starts_with("batch-judge: ")) << result.errors;
        EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
    }
    // The cause of a scratch folder that cannot be made.
    setenv("TMPDIR", tree.path("nowhere").c_str(), 1);
    harness::ProcessResult result = batchJudge({chk, tests, "--answers"});
    unsetenv("TMPDIR");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.errors, "batch-judge: cannot create a scratch folder for the runs: No such file or directory\n");
}

// ---- Outputs folder ----------------------------------------------------------

TEST(OutputsFolder, EveryVerdictOfTheCurrentDialectWithReportsAParserReads) {
    Tree tree;
    for (const char* name : {"accepted", "wrong", "extra", "missing", "folder"}) {
        intTest(tree, std::string("tests/") + name + ".in", std::string("tests/") + name + ".ans", "42");
    }
    tree.put("outputs/accepted.out", "42\n");
    tree.put("outputs/wrong.out", "41\n");
    tree.put("outputs/extra.out", "42 43\n");
    tree.folder("outputs/folder.out");  // a folder never opens
    tree.put("outputs/stray.out", "1\n");
    tree.put("outputs/sub/other.txt", "1\n");
    Report report = judgeWithReports(tree, {checker("chk_int"), tree.path("tests"), tree.path("outputs")});

    EXPECT_EQ(report.process.exitCode, 1);
    EXPECT_EQ(rowsOf(report.json),
              (Rows{{"accepted", "AC"}, {"extra", "PE"}, {"folder", "PE"}, {"missing", "PE"}, {"wrong", "WA"}}));
    EXPECT_EQ(rowNamed(report.json, "extra")["comment"], "Лишняя информация в выходном файле");
    EXPECT_EQ(rowNamed(report.json, "missing")["comment"], "Отсутствует файл " + tree.path("outputs/missing.out"));
    EXPECT_EQ(report.json["extra_outputs"], Json({"stray.out", "sub/other.txt"}));
    EXPECT_EQ(report.json["totals"]["AC"], 1);
    EXPECT_EQ(report.json["totals"]["PE"], 3);
    EXPECT_EQ(report.json["totals"]["tests"], 5);
    EXPECT_EQ(report.json["mode"], "outputs");
    EXPECT_TRUE(rowNamed(report.json, "wrong")["checker_seconds"].is_number());
    EXPECT_FALSE(rowNamed(report.json, "wrong").contains("solution_seconds"));

    // The table: a header, a row per test, the totals and the stray files.
    const std::string& table = report.process.console;
    EXPECT_TRUE(table.starts_with("test      verdict  checker s  comment\naccepted  AC   ")) << table;
    EXPECT_NE(table.find("\nextra     PE   "), std::string::npos) << table;
    EXPECT_NE(table.find("\ntotal: 5 tests, 1 AC, 1 WA, 3 PE; checker "), std::string::npos) << table;
    EXPECT_NE(table.find("\noutputs of no test: stray.out sub/other.txt\n"), std::string::npos) << table;

    pugi::xml_document junit;
    ASSERT_TRUE(junit.load_string(report.junit.c_str())) << report.junit;
    pugi::xml_node suite = junit.child("testsuites").child("testsuite");
    EXPECT_EQ(std::string(suite.attribute("tests").value()), "5");
    EXPECT_EQ(std::string(suite.attribute("failures").value()), "4");
    EXPECT_EQ(std::string(suite.attribute("errors").value()), "0");
    std::vector<std::string> names;
    for (pugi::xml_node testCase : suite.children("testcase")) names.push_back(testCase.attribute("name").value());
    EXPECT_EQ(names, (std::vector<std::string>{"accepted", "extra", "folder", "missing", "wrong"}));
    pugi::xml_node accepted = suite.find_child_by_attribute("testcase", "name", "accepted");
    EXPECT_FALSE(accepted.child("failure"));
    EXPECT_EQ(std::string(accepted.attribute("classname").value()), "chk_int");
    pugi::xml_node wrong = suite.find_child_by_attribute("testcase", "name", "wrong");
    EXPECT_EQ(std::string(wrong.child("failure").attribute("type").value()), "WA");
    pugi::xml_node extra = suite.find_child_by_attribute("testcase", "name", "extra");
    EXPECT_EQ(std::string(extra.child("failure").attribute("message").value()),
              "PE: Лишняя информация в выходном файле");
}

#ifdef BATCH_JUDGE_TEST_LEGACY_CHECKER
TEST(OutputsFolder, TheLegacyDialect) {
    Tree tree;
    for (const char* name : {"1", "2", "3"}) {
        tree.put(std::string("tests/") + name + ".in", "1 2\n");
        tree.put(std::string("tests/") + name + ".ans", "4\n(a+b)+(c+d)\n2\n");
    }
    tree.put("outputs/1.out", "4\n(a + b) + (c + d)\n2\n");
    tree.put("outputs/2.out", "4\n((a+b)+c)+d\n3\n");
    tree.put("outputs/3.out", "");
    Report report = judgeWithReports(tree, {checker("chk_expr"), tree.path("tests"), tree.path("outputs")});
    EXPECT_EQ(rowsOf(report.json), (Rows{{"1", "AC"}, {"2", "WA"}, {"3", "PE"}}));
    EXPECT_EQ(rowNamed(report.json, "3")["comment"], " Неожиданный конец файла");
    EXPECT_EQ(report.process.exitCode, 1);
}
#endif

// ---- How a checker can end -----------------------------------------------------

TEST(CheckerEnds, ResultFilesOfBothDialectsAndEveryFailForm) {
    Tree tree;
    intTest(tree, "tests/1.in", "tests/1.ans", "1");
    tree.put("outputs/1.out", "1\n");
    const char* current = "printf '.Result Number = %s\\r\\n.Result Description = d\\r\\n.Check Comments = c\\r\\n' ";
    const char* legacy =
        "printf '.Verilan Result Number = %s\\r\\n.Result name (optional) = d\\r\\n.Check Comments = c\\r\\n' ";
    struct Case {
        const char* name;
        std::string script;
        std::string verdict;
        std::string comment;
    } cases[] = {
        {"partial credit n", std::string(current) + "9 > \"$4\"", "PC 3", "c"},
        {"partial credit 0", std::string(current) + "6 > \"$4\"", "PC 0", "c"},
        {"a partial credit below 0", std::string(current) + "-1 > \"$4\"", "PC -7", "c"},
        {"legacy partial credit", std::string(legacy) + "1 > \"$4\"", "PC", "c"},
        {"legacy wrong answer", std::string(legacy) + "2 > \"$4\"", "WA", "c"},
        {"legacy fail in the file", std::string(legacy) + "4 > \"$4\"; exit 4", "FAIL",
         "the checker reported a fail: d c"},
        {"a fail on the console", "printf '\\216\\230\\210\\201\\212\\200 broken \\r\\n'; exit 5", "FAIL",
         "the checker reported a fail: ОШИБКА broken"},
        {"no result file", "exit 0", "FAIL", "the checker wrote no result file" + ProtocolHint},
        {"a result file of no known form", "echo hello > \"$4\"", "FAIL",
         "the checker's result file is not in a known form"},
        {"an exit code of its own", "exit 3", "FAIL", "the checker ended with exit code 3" + ProtocolHint},
        {"a signal", "kill -SEGV $$", "FAIL", "the checker was ended by signal 11"},
        {"a hang", "exec sleep 30", "FAIL", "the checker ran past its time limit of 0.5 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string fake = tree.script("checker.sh", c.script);
        auto start = std::chrono::steady_clock::now();
        Report report =
            judgeWithReports(tree, {fake, tree.path("tests"), tree.path("outputs"), "--checker-time-limit", "0.5"});
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        EXPECT_EQ(rowsOf(report.json), (Rows{{"1", c.verdict}}));
        EXPECT_EQ(rowNamed(report.json, "1")["comment"], c.comment);
        EXPECT_EQ(report.process.exitCode, 1);
        pugi::xml_document junit;
        ASSERT_TRUE(junit.load_string(report.junit.c_str()));
        pugi::xml_node testCase = junit.child("testsuites").child("testsuite").child("testcase");
        EXPECT_EQ(static_cast<bool>(testCase.child("error")), c.verdict == "FAIL");
        EXPECT_EQ(static_cast<bool>(testCase.child("failure")), c.verdict != "FAIL");
    }
}

TEST(CheckerEnds, AFailOfTheRealCheckerNamesTheJurysFile) {
    Tree tree;
    tree.put("tests/1.in", "");
    tree.put("tests/1.ans", "x\n");
    Report report = judgeWithReports(tree, {checker("chk_int"), tree.path("tests"), "--answers"});
    EXPECT_EQ(rowNamed(report.json, "1")["verdict"], "FAIL");
    EXPECT_EQ(
        rowNamed(report.json, "1")["comment"],
        "the checker reported a fail: ОШИБКА Вместо \"x\" ожидалось целое число (" + tree.path("tests/1.ans") + ")");
    pugi::xml_document junit;
    ASSERT_TRUE(junit.load_string(report.junit.c_str()));
    pugi::xml_node error = junit.child("testsuites").child("testsuite").child("testcase").child("error");
    EXPECT_EQ(std::string(error.attribute("type").value()), "FAIL") << "a fail is an error of the test, not a failure";
    EXPECT_EQ(std::string(junit.child("testsuites").child("testsuite").attribute("errors").value()), "1");
}

// The limit the adapter shares: a long comment is a comment, and a file
// over the limit is a fail that says so, never a file read in part.
TEST(CheckerEnds, AResultFileOfUpToOneMebibyteIsRead) {
    Tree tree;
    intTest(tree, "tests/1.in", "tests/1.ans", "1");
    tree.put("outputs/1.out", "1\n");
    const std::string head = ".Result Number = 0\r\n.Result Description = ok\r\n.Check Comments = ";
    const std::size_t fixed = head.size() + 2;  // the three lines with an empty comment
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
        const std::string comment(c.commentSize, 'x');
        tree.put("result.txt", head + comment + "\r\n");
        std::string fake = tree.script("checker.sh", "cat '" + tree.path("result.txt") + "' > \"$4\"");
        Report report = judgeWithReports(tree, {fake, tree.path("tests"), tree.path("outputs")});
        if (c.read) {
            EXPECT_EQ(rowsOf(report.json), (Rows{{"1", "AC"}}));
            EXPECT_EQ(rowNamed(report.json, "1")["comment"], comment);
            EXPECT_EQ(report.process.exitCode, 0);
        } else {
            EXPECT_EQ(rowsOf(report.json), (Rows{{"1", "FAIL"}}));
            EXPECT_EQ(rowNamed(report.json, "1")["comment"], "the checker's result file is larger than 1048576 bytes");
            EXPECT_EQ(report.process.exitCode, 1);
        }
    }
}

// Each test's result file is new: a checker that timed out on one test
// after writing its file, and then writes none on the next, gets a fail
// for both (the file of the first is no verdict of the second).
TEST(CheckerEnds, AResultFileLeftByATimedOutRunIsNoVerdictOfTheNext) {
    Tree tree;
    tree.put("tests/1.in", "hang\n");
    tree.put("tests/1.ans", "1\n");
    tree.put("tests/2.in", "quiet\n");
    tree.put("tests/2.ans", "1\n");
    struct Dialect {
        const char* name;
        const char* accepted;  // a printf format of an accepting result file
    } dialects[] = {
        {"current", R"(.Result Number = 0\r\n.Result Description = ok\r\n.Check Comments = c\r\n)"},
        {"legacy", R"(.Verilan Result Number = 0\r\n.Result name (optional) = ok\r\n.Check Comments = c\r\n)"},
    };
    for (const Dialect& d : dialects) {
        SCOPED_TRACE(d.name);
        std::string fake = tree.script("checker.sh", std::string("if grep -q hang \"$1\"; then printf '") + d.accepted +
                                                         "' > \"$4\"; exec sleep 30; fi\nexit 0");
        Report report = judgeWithReports(
            tree, {fake, tree.path("tests"), "--answers", "--jobs", "1", "--checker-time-limit", "0.5"});
        EXPECT_EQ(rowsOf(report.json), (Rows{{"1", "FAIL"}, {"2", "FAIL"}}));
        EXPECT_EQ(rowNamed(report.json, "1")["comment"], "the checker ran past its time limit of 0.5 s");
        EXPECT_EQ(rowNamed(report.json, "2")["comment"], "the checker wrote no result file" + ProtocolHint);
    }
}

// ---- Running a solution -----------------------------------------------------------

TEST(RunningASolution, VerdictsOfTheRunAndOfTheChecker) {
    Tree tree;
    intTest(tree, "tests/1.in", "tests/1.ans", "5");
    std::string fake = solution();
    struct Case {
        const char* name;
        std::string command;
        std::vector<std::string> limits;
        std::string verdict;
        std::string comment;
    } cases[] = {
        {"accepted", fake + " echo", {}, "AC", ""},
        {"wrong answer", fake + " print 6", {}, "WA", ""},
        {"presentation error", fake + " print x", {}, "PE", "Вместо \"x\" ожидалось целое число"},
        {"processor time",
         fake + " spin",
         {"--time-limit", "0.2", "--wall-time-limit", "30"},
         "TL",
         "CPU time over 0.2 s"},
        {"wall-clock time", fake + " sleep", {"--wall-time-limit", "0.3"}, "TL", "wall-clock time over 0.3 s"},
        {"memory", fake + " alloc 100", {"--memory-limit", "64"}, "ML", "resident memory over the limit of 64 MiB"},
        {"within the memory limit", fake + " alloc 16", {"--memory-limit", "64"}, "AC", ""},
        {"a crash", fake + " signal 11", {}, "RE", "signal 11 (Segmentation fault)"},
        {"an exit code", fake + " exit 3", {}, "RE", "exit code 3"},
        {"quoted words", "'" + fake + "' print '5'", {}, "AC", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments = {checker("chk_int"), tree.path("tests"), "--run", c.command};
        arguments.insert(arguments.end(), c.limits.begin(), c.limits.end());
        Report report = judgeWithReports(tree, arguments);
        EXPECT_EQ(rowsOf(report.json), (Rows{{"1", c.verdict}}));
        const Json& row = rowNamed(report.json, "1");
        EXPECT_EQ(row["comment"], c.comment);
        EXPECT_TRUE(row["solution_seconds"].is_number());
        bool judged = c.verdict == "AC" || c.verdict == "WA" || c.verdict == "PE";
        EXPECT_EQ(row["checker_seconds"].is_number(), judged) << "only a run that ended well is judged";
        EXPECT_EQ(report.process.exitCode, c.verdict == "AC" ? 0 : 1);
        EXPECT_EQ(report.json["mode"], "run");
    }
}

TEST(RunningASolution, NamedFilesInAFolderOfItsOwn) {
    Tree tree;
    intTest(tree, "tests/1.in", "tests/1.ans", "5");
    intTest(tree, "tests/2.in", "tests/2.ans", "6");
    Report report =
        judgeWithReports(tree, {checker("chk_int"), tree.path("tests"), "--run", solution() + " files task.in task.out",
                                "--input-name", "task.in", "--output-name", "task.out"});
    EXPECT_EQ(rowsOf(report.json), (Rows{{"1", "AC"}, {"2", "AC"}}));
    // Without the input file named, the solution finds none.
    report = judgeWithReports(tree, {checker("chk_int"), tree.path("tests"), "--run",
                                     solution() + " files task.in task.out", "--output-name", "task.out"});
    EXPECT_EQ(rowsOf(report.json), (Rows{{"1", "RE"}, {"2", "RE"}}));
}

bool processGone(pid_t pid) {
    // Killed and perhaps not yet reaped by whoever inherited it.
    for (int i = 0; i < 200; ++i) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        if (!std::getline(stat, line)) return true;
        std::size_t close = line.rfind(')');
        if (close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z') return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// A run lasts until every process the solution started has ended, each
// counts its CPU time, and what still runs at the limit is killed: a child
// in the solution's process group and a grandchild in a session of its own
// alike. The checker's run ends with the checker; what it left is killed.
TEST(RunningASolution, EveryProcessItStartsIsWaitedForCountedAndKilled) {
    Tree tree;
    intTest(tree, "tests/1.in", "tests/1.ans", "5");
    std::string pidFile = tree.path("child.pid");
    struct Case {
        const char* name;
        std::string command;
        std::vector<std::string> limits;
        std::string verdict;
        std::string comment;
        double leastSeconds;  // of the solution's CPU time
        bool leavesProcess;
    } cases[] = {
        {"two workers of 1.2 s each against 2 s",
         solution() + " workers 2 1.2",
         {"--time-limit", "2", "--wall-time-limit", "20"},
         "TL",
         "CPU time over 2 s",
         2.3,
         false},
        {"two workers of 0.3 s each", solution() + " workers 2 0.3", {"--time-limit", "2"}, "AC", "", 0.55, false},
        {"a child that waits for ever",
         solution() + " orphan " + pidFile,
         {"--wall-time-limit", "0.5"},
         "TL",
         "wall-clock time over 0.5 s",
         0,
         true},
        {"a grandchild in a session of its own",
         solution() + " daemon " + pidFile,
         {"--wall-time-limit", "0.5"},
         "TL",
         "wall-clock time over 0.5 s",
         0,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(pidFile);
        std::vector<std::string> arguments = {checker("chk_int"), tree.path("tests"), "--run", c.command};
        arguments.insert(arguments.end(), c.limits.begin(), c.limits.end());
        Report report = judgeWithReports(tree, arguments);
        EXPECT_EQ(rowsOf(report.json), (Rows{{"1", c.verdict}}));
        const Json& row = rowNamed(report.json, "1");
        EXPECT_EQ(row["comment"], c.comment);
        EXPECT_GE(row["solution_seconds"].get<double>(), c.leastSeconds);
        if (!c.leavesProcess) continue;
        std::ifstream file(pidFile);
        pid_t child = 0;
        ASSERT_TRUE(file >> child);
        EXPECT_TRUE(processGone(child)) << "the solution's descendant " << child << " still runs";
        if (!processGone(child)) kill(child, SIGKILL);
    }

    // A checker that leaves a process in a session of its own behind.
    tree.put("outputs/1.out", "5\n");
    std::string fake = tree.script(
        "checker.sh",
        "setsid sh -c 'echo $$ > \"$0\"; exec sleep 30' " + pidFile +
            " </dev/null >/dev/null 2>&1 &\n"
            "while [ ! -s " +
            pidFile +
            " ]; do sleep 0.01; done\n"
            "printf '.Result Number = 0\\r\\n.Result Description = ok\\r\\n.Check Comments = c\\r\\n' > \"$4\"");
    fs::remove(pidFile);
    auto start = std::chrono::steady_clock::now();
    Report report = judgeWithReports(tree, {fake, tree.path("tests"), tree.path("outputs")});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5))
        << "the checker's leftover is not awaited";
    EXPECT_EQ(rowsOf(report.json), (Rows{{"1", "AC"}}));
    std::ifstream file(pidFile);
    pid_t child = 0;
    ASSERT_TRUE(file >> child);
    EXPECT_TRUE(processGone(child)) << "the checker's descendant " << child << " still runs";
    if (!processGone(child)) kill(child, SIGKILL);
}

TEST(RunningASolution, AnInputThatCannotBeOpenedIsAFail) {
    Tree tree;
    tree.put("tests/1.ans", "5\n");
    fs::create_symlink(tree.path("nowhere"), tree.path("tests/1.in"));
    Report report = judgeWithReports(tree, {checker("chk_int"), tree.path("tests"), "--run", solution() + " echo"});
    EXPECT_EQ(rowsOf(report.json), (Rows{{"1", "FAIL"}}));
    EXPECT_EQ(rowNamed(report.json, "1")["comment"],
              "cannot open " + tree.path("tests/1.in") + ": No such file or directory");
}

// ---- Expectations and exit statuses -------------------------------------------------

TEST(Expectations, ExitStatusSaysWhetherTheyHold) {
    Tree tree;
    intTest(tree, "tests/1.in", "tests/1.ans", "1");
    intTest(tree, "tests/2.in", "tests/2.ans", "2");
    intTest(tree, "tests/a b.in", "tests/a b.ans", "3");
    tree.put("good/1.out", "1\n");
    tree.put("good/2.out", "2\n");
    tree.put("good/a b.out", "3\n");
    tree.put("bad/1.out", "1\n");
    tree.put("bad/2.out", "0\n");
    tree.put("bad/a b.out", "3 3\n");
    tree.put("expect-bad.txt", "# the known wrong output\nAC 1\r\nWA 2\n\nPE a b\n");
    tree.put("expect-other.txt", "AC 1\nWA 2\nAC a b\n");
    tree.put("expect-partial.txt", "AC 1\nWA 2\nPE a b\nAC 3\n");
    struct Case {
        const char* name;
        std::string outputs;
        std::vector<std::string> expect;
        int exitCode;
        std::vector<std::string> misses;
    } cases[] = {
        {"no expectation, all accepted", "good", {}, 0, {}},
        {"no expectation, one rejected", "bad", {}, 1, {}},
        {"accepted, holds", "good", {"--expect", "accepted"}, 0, {}},
        {"accepted, fails", "bad", {"--expect", "accepted"}, 1, {"2: WA, expected AC", "a b: PE, expected AC"}},
        {"rejected, holds", "bad", {"--expect", "rejected"}, 0, {}},
        {"rejected, fails",
         "good",
         {"--expect", "rejected"},
         1,
         {"every test was accepted, expected at least one rejection"}},
        {"a verdict per test, holds", "bad", {"--expect", tree.path("expect-bad.txt")}, 0, {}},
        {"a verdict per test, fails", "bad", {"--expect", tree.path("expect-other.txt")}, 1, {"a b: PE, expected AC"}},
        {"a test the file does not name, a name that is no test",
         "good",
         {"--expect", tree.path("expect-partial.txt")},
         1,
         {"2: AC, expected WA", "a b: AC, expected PE", "3: no such test, expected AC"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments = {checker("chk_int"), tree.path("tests"), tree.path(c.outputs)};
        arguments.insert(arguments.end(), c.expect.begin(), c.expect.end());
        Report report = judgeWithReports(tree, arguments);
        EXPECT_EQ(report.process.exitCode, c.exitCode);
        EXPECT_EQ(report.process.errors, "");
        if (c.expect.empty()) {
            EXPECT_FALSE(report.json.contains("expectation"));
            continue;
        }
        EXPECT_EQ(report.json["expectation"]["met"], c.exitCode == 0);
        EXPECT_EQ(report.json["expectation"]["misses"], Json(c.misses));
        std::string line = std::string("expectation ") + (c.exitCode == 0 ? "met: " : "NOT met: ") + c.expect[1] + "\n";
        EXPECT_NE(report.process.console.find(line), std::string::npos) << report.process.console;
    }
}

// A fail is the checker's or the jury's fault: it meets no expectation
// but FAIL in an expectation file, in either dialect.
TEST(Expectations, AFailMeetsNoneButFailItself) {
    Tree tree;
    // Each test's input names the verdict the stand-in checker gives.
    for (const char* name : {"accepted", "wrong", "broken"}) {
        tree.put(std::string("tests/") + name + ".in", std::string(name) + "\n");
        tree.put(std::string("tests/") + name + ".ans", "1\n");
    }
    tree.put("expect-fail.txt", "AC accepted\nWA wrong\nFAIL broken\n");
    tree.put("expect-wrong.txt", "AC accepted\nWA wrong\nWA broken\n");
    struct Dialect {
        const char* name;
        std::string script;
    } dialects[] = {
        {"current",
         "case $(cat \"$1\") in\n"
         "accepted) n=0;; wrong) n=1;; *) printf '\\216\\230\\210\\201\\212\\200 broken \\r\\n'; exit 5;;\nesac\n"
         "printf '.Result Number = %s\\r\\n.Result Description = d\\r\\n.Check Comments = c\\r\\n' $n > \"$4\""},
        {"legacy",
         "case $(cat \"$1\") in accepted) n=0;; wrong) n=2;; *) n=4;; esac\n"
         "printf '.Verilan Result Number = %s\\r\\n.Result name (optional) = d\\r\\n.Check Comments = c\\r\\n' $n "
         "> \"$4\"\n[ $n = 4 ] && exit 4; exit 0"},
    };
    struct Case {
        const char* name;
        std::vector<std::string> tests;  // the tests folder holds these; the rest are moved away
        std::string expect;
        std::vector<std::string> misses;
    } cases[] = {
        {"rejected, with a fail beside the rejection",
         {"accepted", "wrong", "broken"},
         "rejected",
         {"broken: FAIL, expected a verdict on the output"}},
        {"rejected, a fail the only test not accepted",
         {"accepted", "broken"},
         "rejected",
         {"broken: FAIL, expected a verdict on the output", "no test was rejected, expected at least one rejection"}},
        {"rejected, held without the fail", {"accepted", "wrong"}, "rejected", {}},
        {"accepted, with a fail", {"accepted", "broken"}, "accepted", {"broken: FAIL, expected AC"}},
        {"FAIL in a file, held", {"accepted", "wrong", "broken"}, tree.path("expect-fail.txt"), {}},
        {"WA in a file for a fail",
         {"accepted", "wrong", "broken"},
         tree.path("expect-wrong.txt"),
         {"broken: FAIL, expected WA"}},
    };
    for (const Dialect& d : dialects) {
        std::string fake = tree.script("checker.sh", d.script);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(d.name) + ": " + c.name);
            fs::remove_all(tree.path("chosen"));
            for (const std::string& test : c.tests) {
                for (const char* tail : {".in", ".ans"}) {
                    tree.put("chosen/" + test + tail, tree.workspace().read("tests/" + test + tail).value_or(""));
                }
            }
            Report report = judgeWithReports(tree, {fake, tree.path("chosen"), "--answers", "--expect", c.expect});
            EXPECT_EQ(report.json["expectation"]["misses"], Json(c.misses));
            EXPECT_EQ(report.json["expectation"]["met"], c.misses.empty());
            EXPECT_EQ(report.process.exitCode, c.misses.empty() ? 0 : 1);
        }
    }
}

// ---- The progress bar ---------------------------------------------------------------

TEST(Progress, DrawnInPlaceOnATerminalAndWipedBeforeTheReport) {
    Tree tree;
    for (int i = 1; i <= 3; ++i)
        intTest(tree, "tests/" + std::to_string(i) + ".in", "tests/" + std::to_string(i) + ".ans", "1");
    std::string screen =
        harness::runOnTerminal(harness::checkerPath("batch-judge"),
                               {checker("chk_int"), tree.path("tests"), "--answers", "--jobs", "1"}, tree.path(""));
    EXPECT_NE(screen.find("\r[....................] 0/3  0:00 elapsed\x1b[K"), std::string::npos) << screen;
    EXPECT_NE(screen.find("\r[####################] 3/3  3 AC  0:00 elapsed\x1b[K"), std::string::npos) << screen;
    std::size_t wiped = screen.rfind("\r\x1b[K");
    std::size_t table = screen.find("test  verdict");
    ASSERT_NE(wiped, std::string::npos) << screen;
    ASSERT_NE(table, std::string::npos) << screen;
    EXPECT_LT(wiped, table) << "the bar is wiped before the report";
    EXPECT_EQ(screen.find('[', table), std::string::npos) << "nothing is drawn after the report";
}

TEST(Progress, NothingButTheReportOnAPipe) {
    Tree tree;
    intTest(tree, "tests/1.in", "tests/1.ans", "1");
    harness::ProcessResult result = batchJudge({checker("chk_int"), tree.path("tests"), "--answers"});
    EXPECT_EQ(result.errors, "");
    EXPECT_TRUE(result.console.starts_with("test  verdict  checker s  comment\n1     AC   ")) << result.console;
    EXPECT_EQ(result.console.find('\r'), std::string::npos);
    EXPECT_EQ(result.console.find('\x1b'), std::string::npos);
}

// ---- Folders of every kind -------------------------------------------------------------

TEST(BadFolders, NamesWithBlanksAndBytesThatAreNoUtf8) {
    Tree tree;
    std::string odd = "odd \xff\xfe name";
    intTest(tree, "tests/" + odd + ".in", "tests/" + odd + ".ans", "1");
    intTest(tree, "tests/Тест 2.in", "tests/Тест 2.ans", "2");
    tree.put("outputs/" + odd + ".out", "1\n");
    tree.put("outputs/Тест 2.out", "3\n");
    tree.put("outputs/\x01stray.out", "");
    Report report = judgeWithReports(tree, {checker("chk_int"), tree.path("tests"), tree.path("outputs")});
    EXPECT_EQ(rowsOf(report.json), (Rows{{"odd \\xFF\\xFE name", "AC"}, {"Тест 2", "WA"}}));
    EXPECT_EQ(report.json["extra_outputs"], Json({"\\x01stray.out"}));
    EXPECT_NE(report.process.console.find("\nodd \\xFF\\xFE name  AC "), std::string::npos) << report.process.console;
    EXPECT_NE(report.process.console.find("\nТест 2             WA "), std::string::npos) << report.process.console;
    pugi::xml_document junit;
    ASSERT_TRUE(junit.load_string(report.junit.c_str())) << report.junit;
    EXPECT_TRUE(junit.child("testsuites")
                    .child("testsuite")
                    .find_child_by_attribute("testcase", "name", "odd \\xFF\\xFE name"));
}

TEST(BadFolders, PathsLongerThanACheckerOpens) {
    Tree tree;
    std::string deep = "tests";
    while (deep.size() < 300) deep += "/" + std::string(40, 'd');
    intTest(tree, deep + "/1.in", deep + "/1.ans", "1");
    Report report = judgeWithReports(tree, {checker("chk_int"), tree.path(deep), "--answers"});
    EXPECT_EQ(rowsOf(report.json), (Rows{{"1", "AC"}}));
}

TEST(BadFolders, AThousandTestsInOrderAndNothingLeftBehind) {
    Tree tree;
    for (int i = 1; i <= 1000; ++i) {
        intTest(tree, "tests/" + std::to_string(i), "tests/" + std::to_string(i) + ".a", std::to_string(i));
    }
    std::string scratch = tree.folder("scratch");
    setenv("TMPDIR", scratch.c_str(), 1);
    Report report = judgeWithReports(tree, {checker("chk_int"), tree.path("tests"), "--answers", "--jobs", "6"});
    unsetenv("TMPDIR");
    EXPECT_EQ(report.process.exitCode, 0);
    ASSERT_EQ(report.json["tests"].size(), 1000u);
    for (std::size_t i = 0; i < 1000; ++i) EXPECT_EQ(report.json["tests"][i]["name"], std::to_string(i + 1));
    EXPECT_EQ(report.json["totals"]["AC"], 1000);
    EXPECT_TRUE(fs::is_empty(scratch)) << "the scratch folders are removed";
}

// Folders are walked without following links to folders, and a file that
// a link leads outside the folders given is refused by name, never opened
// by the checker (whose comment would quote it).
TEST(BadFolders, SymbolicLinksLeadingOutside) {
    Tree tree;
    intTest(tree, "tests/data/secret/1.in", "tests/data/secret/1.ans", "42");
    intTest(tree, "tests/data/secret/2.in", "tests/data/secret/2.ans", "42");
    fs::create_directory_symlink("..", tree.path("tests/data/secret/loop"));
    fs::create_directory_symlink(tree.path("tests/data"), tree.path("tests/data/secret/again"));
    std::string secret = tree.put("secret.txt", "secret line\n");
    tree.put("elsewhere/2.out", "secret line\n");
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> links;  // link, target
        std::vector<std::string> arguments;                      // after CHECKER TESTS
        Rows rows;
        std::string refused;  // the file named in the refusal of secret/2; "" when none
        std::string target;
    } cases[] = {
        {"an output that leads outside",
         {{"outputs/secret/2.out", secret}},
         {tree.path("outputs")},
         {{"secret/1", "AC"}, {"secret/2", "FAIL"}},
         tree.path("outputs/secret/2.out"),
         secret},
        {"an output folder that leads outside",
         {{"outputs/secret", tree.path("elsewhere")}},
         {tree.path("outputs")},
         {{"secret/1", "PE"}, {"secret/2", "FAIL"}},
         tree.path("outputs/secret/2.out"),
         tree.path("elsewhere/2.out")},
        {"an output that leads to the test's answer",
         {{"outputs/secret/2.out", tree.path("tests/data/secret/2.ans")}},
         {tree.path("outputs")},
         {{"secret/1", "AC"}, {"secret/2", "AC"}},
         "",
         ""},
        {"an answer that leads outside",
         {{"tests/data/secret/2.ans", secret}},
         {"--answers"},
         {{"secret/1", "AC"}, {"secret/2", "FAIL"}},
         tree.path("tests/data/secret/2.ans"),
         secret},
        {"an input that leads outside",
         {{"tests/data/secret/2.in", secret}},
         {"--run", solution() + " print 42"},
         {{"secret/1", "AC"}, {"secret/2", "FAIL"}},
         tree.path("tests/data/secret/2.in"),
         secret},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(tree.path("outputs"));
        tree.put("outputs/secret/1.out", "42\n");
        tree.put("outputs/secret/2.out", "42\n");
        std::vector<std::pair<std::string, std::string>> kept;
        for (const auto& [link, target] : c.links) {
            std::string saved = tree.path("saved");
            if (fs::exists(tree.path(link))) fs::rename(tree.path(link), saved);
            kept.emplace_back(link, saved);
            fs::create_symlink(target, tree.path(link));
        }
        std::vector<std::string> arguments = {checker("chk_int"), tree.path("tests")};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        Report report = judgeWithReports(tree, arguments);
        EXPECT_EQ(rowsOf(report.json), c.rows);
        if (!c.refused.empty()) {
            EXPECT_EQ(
                rowNamed(report.json, "secret/2")["comment"],
                "refused " + c.refused + ": a symbolic link leads it to " + c.target + ", outside the folders given");
        }
        EXPECT_EQ(report.process.console.find("secret line"), std::string::npos) << report.process.console;
        for (const auto& [link, saved] : kept) {
            fs::remove(tree.path(link));
            if (fs::exists(saved)) fs::rename(saved, tree.path(link));
        }
    }
}

// A copy of a built program where the unprivileged user can run it: the
// build folder may lie below one that only its owner can enter (a clone in
// a folder made by mktemp -d).
std::string reachableCopy(const Tree& tree, const std::string& program) {
    fs::create_directories(tree.path("bin"));
    chmod(tree.path("bin").c_str(), 0755);
    std::string copy = tree.path("bin/" + fs::path(program).filename().string());
    fs::copy_file(program, copy, fs::copy_options::overwrite_existing);
    chmod(copy.c_str(), 0755);
    return copy;
}

// Who runs batch-judge (the copy given) in the permission tests: the
// superuser reads anything, so there the unprivileged user nobody; empty
// for the user running the tests, {"unusable"} when nobody cannot run it.
std::vector<std::string> unprivileged(const std::string& program) {
    if (geteuid() != 0) return {};
    if (!fs::exists("/usr/bin/setpriv")) return {"unusable"};
    std::vector<std::string> prefix = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    std::vector<std::string> probe(prefix.begin() + 1, prefix.end());
    probe.push_back(program);
    probe.push_back("--help");
    if (harness::runProgram(prefix.front(), probe, std::nullopt, "/").exitCode != 0) return {"unusable"};
    return prefix;
}

// Runs the command after the prefix unprivileged gave.
harness::ProcessResult runAfter(const std::vector<std::string>& prefix, const std::vector<std::string>& command) {
    std::vector<std::string> all = prefix;
    all.insert(all.end(), command.begin(), command.end());
    std::vector<std::string> arguments(all.begin() + 1, all.end());
    return harness::runProgram(all.front(), arguments);
}

TEST(BadFolders, UnreadableFilesAndFolders) {
    Tree tree;
    // Where nobody can reach them: the tree's folders are opened up below.
    std::string program = reachableCopy(tree, harness::checkerPath("batch-judge"));
    std::string chk = reachableCopy(tree, checker("chk_int"));
    for (const char* folder : {"", "bin"}) chmod(tree.path(folder).c_str(), 0755);
    std::vector<std::string> prefix = unprivileged(program);
    if (prefix == std::vector<std::string>{"unusable"}) {
        GTEST_SKIP() << "the user nobody cannot run " << program << " (no setpriv, or a folder above " << tree.path("")
                     << " that nobody cannot enter)";
    }
    intTest(tree, "tests/1.in", "tests/1.ans", "1");
    intTest(tree, "tests/2.in", "tests/2.ans", "2");
    tree.put("outputs/1.out", "1\n");
    tree.put("outputs/2.out", "2\n");
    tree.put("locked/1.in", "1\n");
    chmod(tree.path("outputs/2.out").c_str(), 0);
    chmod(tree.path("locked").c_str(), 0);
    for (const char* folder : {"", "tests", "outputs"}) chmod(tree.path(folder).c_str(), 0777);
    for (const char* file : {"tests/1.in", "tests/1.ans", "tests/2.in", "tests/2.ans", "outputs/1.out"}) {
        chmod(tree.path(file).c_str(), 0644);
    }
    auto run = [&](const std::vector<std::string>& arguments) {
        std::vector<std::string> command = {program};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return runAfter(prefix, command);
    };
    harness::ProcessResult result = run({chk, tree.path("tests"), tree.path("outputs")});
    EXPECT_EQ(result.exitCode, 1) << result.errors;
    EXPECT_NE(result.console.find("\n2     PE   "), std::string::npos) << result.console;
    EXPECT_NE(result.console.find("Отсутствует файл " + tree.path("outputs/2.out")), std::string::npos);

    result = run({chk, tree.path("locked"), "--answers"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.errors.find("cannot read the folder " + tree.path("locked") + ": Permission denied"),
              std::string::npos)
        << result.errors;
}

// ---- A hostile machine -------------------------------------------------------------------

// Starts batch-judge with its standard descriptors as arrange sets them
// (closed, or a pipe nobody reads) and SIGPIPE at its default; its exit
// status, or 128 + the signal that ended it.
int runArranged(const std::vector<std::string>& arguments,
                const std::function<void(posix_spawn_file_actions_t&)>& arrange) {
    harness::setSanitizerOptions();
    std::string program = harness::checkerPath("batch-judge");
    std::vector<std::string> texts = {program};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    arrange(actions);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t usual;
    sigemptyset(&usual);
    sigaddset(&usual, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &usual);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t child = 0;
    int started = posix_spawn(&child, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (started != 0) {
        ADD_FAILURE() << "cannot start " << program;
        return -1;
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(HostileMachine, ClosedStandardDescriptorsJudgeAsOpenOnes) {
    Tree tree;
    intTest(tree, "tests/1.in", "tests/1.ans", "1");
    intTest(tree, "tests/2.in", "tests/2.ans", "2");
    tree.put("outputs/1.out", "1\n");
    tree.put("outputs/2.out", "3\n");
    std::vector<std::string> arguments = {checker("chk_int"), tree.path("tests"), tree.path("outputs")};
    Report open = judgeWithReports(tree, arguments);
    ASSERT_EQ(open.process.exitCode, 1);
    ASSERT_EQ(rowsOf(open.json), (Rows{{"1", "AC"}, {"2", "WA"}}));
    std::string json = tree.path("closed.json");
    std::string junit = tree.path("closed.xml");
    std::vector<std::string> withReports = arguments;
    withReports.insert(withReports.end(), {"--json", json, "--junit", junit});
    int status = runArranged(withReports, [](posix_spawn_file_actions_t& actions) {
        for (int fd : {0, 1, 2}) posix_spawn_file_actions_addclose(&actions, fd);
    });
    EXPECT_EQ(status, 1);
    std::ifstream file(json);
    Json closed = Json::parse(file, nullptr, false);
    ASSERT_FALSE(closed.is_discarded()) << "the JSON report does not parse";
    EXPECT_EQ(rowsOf(closed), rowsOf(open.json));
    EXPECT_EQ(closed["tests"][1]["comment"], open.json["tests"][1]["comment"]);
    pugi::xml_document document;
    EXPECT_TRUE(document.load_file(junit.c_str()));
}

// With standard output a pipe that nobody reads (batch-judge ... | head -1)
// the table is lost, the report files are written and the exit status is
// the documented one.
TEST(HostileMachine, AClosedPipeForTheTableLosesNothingElse) {
    Tree tree;
    intTest(tree, "tests/1.in", "tests/1.ans", "1");
    tree.put("good/1.out", "1\n");
    tree.put("bad/1.out", "2\n");
    struct Case {
        const char* name;
        const char* outputs;
        int exitCode;
        std::string verdict;
    } cases[] = {{"all accepted", "good", 0, "AC"}, {"one rejected", "bad", 1, "WA"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string json = tree.path(std::string(c.outputs) + ".json");
        std::string junit = tree.path(std::string(c.outputs) + ".xml");
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        close(ends[0]);
        int status = runArranged(
            {checker("chk_int"), tree.path("tests"), tree.path(c.outputs), "--json", json, "--junit", junit},
            [&](posix_spawn_file_actions_t& actions) {
                posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
            });
        close(ends[1]);
        EXPECT_EQ(status, c.exitCode);
        std::ifstream file(json);
        Json report = Json::parse(file, nullptr, false);
        ASSERT_FALSE(report.is_discarded()) << "the JSON report is missing or does not parse";
        EXPECT_EQ(rowsOf(report), (Rows{{"1", c.verdict}}));
        pugi::xml_document document;
        EXPECT_TRUE(document.load_file(junit.c_str()));
    }
}

// A thread that cannot start (no process may be added for the user) ends
// the batch with exit 2 and a line that says why, and leaves no scratch.
TEST(HostileMachine, AThreadThatCannotStartEndsTheBatchCleanly) {
    Tree tree;
    std::string program = reachableCopy(tree, harness::checkerPath("batch-judge"));
    std::string chk = reachableCopy(tree, checker("chk_int"));
    chmod(tree.path("").c_str(), 0755);
    if (!fs::exists("/usr/bin/prlimit")) GTEST_SKIP() << "no /usr/bin/prlimit to limit the user's processes";
    // The superuser is never held to a process limit: then as nobody.
    std::vector<std::string> prefix = unprivileged(program);
    if (prefix == std::vector<std::string>{"unusable"}) {
        GTEST_SKIP() << "the user nobody cannot run " << program << ", and the superuser has no process limit";
    }
    intTest(tree, "tests/1.in", "tests/1.ans", "1");
    intTest(tree, "tests/2.in", "tests/2.ans", "1");
    std::string scratch = tree.folder("scratch");
    for (const char* path : {"", "tests", "scratch"}) chmod(tree.path(path).c_str(), 0777);
    for (const char* path : {"tests/1.in", "tests/1.ans", "tests/2.in", "tests/2.ans"}) {
        chmod(tree.path(path).c_str(), 0644);
    }
    setenv("TMPDIR", scratch.c_str(), 1);
    harness::ProcessResult result =
        runAfter(prefix, {"/usr/bin/prlimit", "--nproc=1", "--", program, chk, tree.path("tests"), "--answers"});
    unsetenv("TMPDIR");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.errors, "batch-judge: cannot start a thread: Resource temporarily unavailable\n");
    EXPECT_EQ(result.console, "");
    EXPECT_TRUE(fs::is_empty(scratch)) << "the scratch folder is removed";
}

// A solution that leaves a tree too deep for a path, and a folder it may
// not enter, spoils no later test of its worker, also when descriptors are
// short; nothing is left behind.
TEST(HostileMachine, WhatASolutionLeavesIsRemovedAndSpoilsNoLaterTest) {
    Tree tree;
    for (int i = 1; i <= 3; ++i) {
        intTest(tree, "tests/" + std::to_string(i) + ".in", "tests/" + std::to_string(i) + ".ans", "7");
    }
    std::string scratch = tree.folder("scratch");
    std::vector<std::string> arguments = {checker("chk_int"), tree.path("tests"), "--run",  solution() + " deep 2100",
                                          "--input-name",     "task.in",          "--jobs", "1"};
    struct Case {
        const char* name;
        std::vector<std::string> prefix;
    } cases[] = {{"descriptors at will", {}}, {"sixteen descriptors", harness::openFileLimit(16)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> command = c.prefix;
        command.push_back(harness::checkerPath("batch-judge"));
        command.insert(command.end(), arguments.begin(), arguments.end());
        command.insert(command.end(), {"--json", tree.path("report.json")});
        setenv("TMPDIR", scratch.c_str(), 1);
        harness::ProcessResult result = runAfter({}, command);
        unsetenv("TMPDIR");
        EXPECT_EQ(result.exitCode, 0) << result.console << result.errors;
        EXPECT_EQ(result.errors, "");
        std::ifstream file(tree.path("report.json"));
        Json report = Json::parse(file, nullptr, false);
        EXPECT_EQ(rowsOf(report), (Rows{{"1", "AC"}, {"2", "AC"}, {"3", "AC"}}));
        EXPECT_TRUE(fs::is_empty(scratch)) << "the scratch folders are removed";
    }
}

// No run is handed a descriptor but its standard three, however many runs
// go at once.
TEST(HostileMachine, ARunGetsNoDescriptorOfAnother) {
    Tree tree;
    for (int i = 1; i <= 12; ++i) {
        intTest(tree, "tests/" + std::to_string(i) + ".in", "tests/" + std::to_string(i) + ".ans", "0");
    }
    Report report =
        judgeWithReports(tree, {checker("chk_int"), tree.path("tests"), "--run", solution() + " fds", "--jobs", "6"});
    EXPECT_EQ(report.process.exitCode, 0) << report.process.console;
    EXPECT_EQ(report.json["totals"]["AC"], 12);
}

// The JUnit report is XML for any test name: control characters, U+FFFE
// and U+FFFF (valid UTF-8, no XML characters) and malformed UTF-8 are
// escaped. Read back by xmllint, which checks every character.
TEST(HostileMachine, JUnitIsWellFormedForAnyName) {
    Tree tree;
    struct Case {
        const char* name;
        std::string bytes;  // of the test's name
        std::string shown;
    } cases[] = {
        {"U+FFFE", "a\xef\xbf\xbe", "a\\xEF\\xBF\\xBE"},
        {"U+FFFF", "b\xef\xbf\xbf", "b\\xEF\\xBF\\xBF"},
        {"U+FFFD is a character", "c\xef\xbf\xbd", "c\xef\xbf\xbd"},
        {"control characters", "d\x01\x1b\x7f", "d\\x01\\x1B\\x7F"},
        {"C1 control", "e\xc2\x85", "e\\xC2\\x85"},
        {"malformed UTF-8", "f\xff\xc0\xaf", "f\\xFF\\xC0\\xAF"},
        {"a surrogate", "g\xed\xa0\x80", "g\\xED\\xA0\\x80"},
        {"XML's own characters", "h<&>\"'", "h<&>\"'"},
    };
    Rows rows;
    for (const Case& c : cases) {
        intTest(tree, "tests/" + c.bytes + ".in", "tests/" + c.bytes + ".ans", "1");
        rows.emplace_back(c.shown, "WA");
    }
    tree.put("outputs/.keep", "");
    Report report = judgeWithReports(tree, {checker("chk_int"), tree.path("tests"), tree.path("outputs")});
    // Each output missing: PE, whose comment names the file, and so the name again.
    for (auto& row : rows) row.second = "PE";
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Rows got = rowsOf(report.json);
    std::sort(got.begin(), got.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    EXPECT_EQ(got, rows);
    if (!fs::exists("/usr/bin/xmllint")) GTEST_SKIP() << "no /usr/bin/xmllint (libxml2-utils) to check the XML";
    harness::ProcessResult lint = harness::runProgram("/usr/bin/xmllint", {"--noout", tree.path("report.xml")});
    EXPECT_EQ(lint.exitCode, 0) << lint.errors;
    EXPECT_EQ(lint.errors, "");
    pugi::xml_document junit;
    ASSERT_TRUE(junit.load_string(report.junit.c_str()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(
            junit.child("testsuites").child("testsuite").find_child_by_attribute("testcase", "name", c.shown.c_str()));
    }
}

}  // namespace
