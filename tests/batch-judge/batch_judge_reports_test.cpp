// What batch-judge reports beyond the verdicts: the partial reports of an
// interrupted batch, the kept files and the solution's last error line, the
// times of TL rows and of the JSON, selected tests and a written
// expectation, and JUnit read by its consumers (the Ant schema through
// xmllint, Debian's python3-junitparser, and an npm viewer when CI has
// installed one).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <regex>
#include <thread>

#include <gtest/gtest.h>

#include "batch_judge_support.h"
#include "harness.h"

namespace {

using namespace batchtest;

const std::string Schema = std::string(BATCH_JUDGE_TEST_SOURCE_DIR) + "/junit-schema/JUnit.xsd";
const std::string Package = std::string(EXAMPLES_DIR) + "/batch-judge/sum";

// ---- Interruption ------------------------------------------------------------

struct Interrupted {
    int status = 0;
    std::chrono::steady_clock::duration afterSignal{};
    std::string console;
    std::string errors;
    Json json;
    std::string junitPath;
    bool scratchEmpty = false;
};

// Starts batch-judge with the arguments and its reports, waits until
// `running` solutions have said they run (a file each in the tree's folder
// "started"), sends the signal and collects what it left.
Interrupted interruptMidRun(const Tree& tree, std::vector<std::string> arguments, std::size_t running, int signal) {
    harness::setSanitizerOptions();
    std::string scratch = tree.folder("scratch");
    std::string program = harness::checkerPath("batch-judge");
    Interrupted result;
    result.junitPath = tree.path("report.xml");
    arguments.insert(arguments.begin(), program);
    arguments.insert(arguments.end(), {"--json", tree.path("report.json"), "--junit", result.junitPath});
    std::vector<char*> argv;
    for (std::string& text : arguments) argv.push_back(text.data());
    argv.push_back(nullptr);
    std::string tmpdir = "TMPDIR=" + scratch;
    std::vector<std::string> variables = {tmpdir, "PATH=/usr/bin:/bin"};
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
        if (const char* value = std::getenv(name)) variables.push_back(std::string(name) + "=" + value);
    }
    std::vector<char*> environment;
    for (std::string& text : variables) environment.push_back(text.data());
    environment.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, tree.path("out.txt").c_str(), O_WRONLY | O_CREAT, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, tree.path("err.txt").c_str(), O_WRONLY | O_CREAT, 0644);
    pid_t child = 0;
    EXPECT_EQ(posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environment.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    if (child <= 0) return result;
    std::string started = tree.folder("started");
    for (int i = 0; i < 1000; ++i) {
        std::error_code ignored;
        auto files = fs::directory_iterator(started, ignored);
        if (static_cast<std::size_t>(std::distance(fs::begin(files), fs::end(files))) >= running) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    auto start = std::chrono::steady_clock::now();
    kill(child, signal);
    waitpid(child, &result.status, 0);
    result.afterSignal = std::chrono::steady_clock::now() - start;
    result.console = fileText(tree.path("out.txt"));
    result.errors = fileText(tree.path("err.txt"));
    std::ifstream json(tree.path("report.json"));
    if (json) result.json = Json::parse(json, nullptr, false);
    result.scratchEmpty = fs::is_empty(scratch);
    return result;
}

void expectInterrupted(const Interrupted& run) {
    EXPECT_LT(run.afterSignal, std::chrono::seconds(5));
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 130);
    EXPECT_EQ(run.errors, "batch-judge: interrupted\n");
    EXPECT_TRUE(run.scratchEmpty) << "the scratch folders are removed";
    EXPECT_FALSE(run.json.is_discarded());
    EXPECT_EQ(run.json["interrupted"], true);
}

// xmllint (libxml2-utils), which CI installs; the tests that need it skip
// without it, the others leave its check out.
const char* const Xmllint = "/usr/bin/xmllint";
bool haveXmllint() { return access(Xmllint, X_OK) == 0; }

// Whether the JUnit file validates against the Ant schema: xmllint's verdict.
std::string schemaCheck(const std::string& junitPath) {
    harness::ProcessResult result = harness::runProgram(Xmllint, {"--noout", "--schema", Schema, junitPath});
    return result.errors;
}

TEST(Interruption, TheFinishedTestsAreReportedAndMarked) {
    for (int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(strsignal(signal));
        Tree tree;
        // One test at a time: test 1 is judged to its end, 2 waits until the signal, 3 never starts.
        intTest(tree, "tests/1.in", "tests/1.ans", "1");
        intTest(tree, "tests/2.in", "tests/2.ans", "2");
        intTest(tree, "tests/3.in", "tests/3.ans", "3");
        std::string script = tree.script(
            "solution.sh", "read n; [ $n = 1 ] && exec echo 1; touch '" + tree.path("started") + "'/$n; exec sleep 60");
        Interrupted run = interruptMidRun(
            tree, {checker("chk_int"), tree.path("tests"), "--run", script, "--jobs", "1", "--expect", "accepted"}, 1,
            signal);
        expectInterrupted(run);
        EXPECT_EQ(rowsOf(run.json), (Rows{{"1", "AC"}}));
        EXPECT_EQ(run.json["planned_tests"], 3);
        EXPECT_EQ(run.json["totals"]["tests"], 1);
        EXPECT_FALSE(run.json.contains("expectation")) << "an interrupted batch holds or breaks no expectation";
        EXPECT_NE(run.console.find("\n1     AC   "), std::string::npos) << run.console;
        EXPECT_NE(run.console.find("\ninterrupted: 1 of 3 tests finished\n"), std::string::npos) << run.console;
        EXPECT_EQ(run.console.find("expectation"), std::string::npos) << run.console;

        if (haveXmllint()) EXPECT_EQ(schemaCheck(run.junitPath), run.junitPath + " validates\n");
        pugi::xml_document junit;
        ASSERT_TRUE(junit.load_file(run.junitPath.c_str()));
        pugi::xml_node suite = junit.child("testsuites").child("testsuite");
        EXPECT_EQ(std::string(suite.attribute("tests").value()), "1");
        EXPECT_EQ(std::string(suite.child("properties")
                                  .find_child_by_attribute("property", "name", "interrupted")
                                  .attribute("value")
                                  .value()),
                  "true");
        EXPECT_EQ(std::string(suite.child_value("system-err")), "interrupted: 1 of 3 tests finished\n");
    }
}

TEST(Interruption, SubmissionsThatRanAreReported) {
    Tree tree;
    intTest(tree, "p/data/secret/1.in", "p/data/secret/1.ans", "1");
    intTest(tree, "p/data/secret/2.in", "p/data/secret/2.ans", "2");
    tree.script("p/submissions/accepted/echo.sh", "cat");
    tree.script("p/submissions/time_limit_exceeded/sleep.sh",
                "read n; touch '" + tree.path("started") + "'/$n; exec sleep 60");
    tree.script("p/submissions/run_time_error/crash.sh", "exit 3");
    Interrupted run = interruptMidRun(tree,
                                      {checker("chk_int"), tree.path("p"), "--submissions", tree.path("p/submissions"),
                                       "--jobs", "2", "--wall-time-limit", "60"},
                                      2, SIGINT);
    expectInterrupted(run);
    // The accepted one ran whole; the slow one was stopped before any test ended; the last never started.
    ASSERT_EQ(run.json["submissions"].size(), 2u);
    EXPECT_EQ(run.json["submissions"][0]["name"], "accepted/echo.sh");
    EXPECT_EQ(run.json["submissions"][0]["interrupted"], false);
    EXPECT_EQ(run.json["submissions"][1]["name"], "time_limit_exceeded/sleep.sh");
    EXPECT_EQ(run.json["submissions"][1]["interrupted"], true);
    EXPECT_EQ(run.json["submissions"][1]["tests"].size(), 0u);
    EXPECT_EQ(run.json["planned_submissions"], 3);
    EXPECT_NE(run.console.find("\ninterrupted: 2 of 3 submissions started, the last with 0 of 2 tests finished\n"),
              std::string::npos)
        << run.console;
    if (haveXmllint()) EXPECT_EQ(schemaCheck(run.junitPath), run.junitPath + " validates\n");
}

// A submission stopped part of the way meets no promise, whatever the tests
// that finished showed: the others might have broken it.
TEST(Interruption, AnInterruptedSubmissionMeetsNoPromiseInAnyReport) {
    struct Case {
        const char* name;
        const char* folder;
        const char* firstAnswer;  // what the program prints on test 1; test 2 it gets right
        std::string why;
        const char* verdicts;
    } cases[] = {
        {"accepted, AC on the tests that finished", "accepted", "1", "interrupted after 2 of 3 tests", "2 AC"},
        {"wrong_answer, its WA among them", "wrong_answer", "0", "interrupted after 2 of 3 tests", "1 AC, 1 WA"},
        {"accepted, a WA already", "accepted", "0", "interrupted after 2 of 3 tests; not AC on 1 test", "1 AC, 1 WA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree tree;
        for (const char* n : {"1", "2", "3"})
            intTest(tree, std::string("p/data/secret/") + n + ".in", std::string("p/data/secret/") + n + ".ans", n);
        std::string name = std::string(c.folder) + "/slow.sh";
        tree.script("p/submissions/" + name, std::string("read n; [ $n = 1 ] && exec echo ") + c.firstAnswer +
                                                 "; [ $n = 2 ] && exec echo 2; touch '" + tree.path("started") +
                                                 "'/$n; exec sleep 60");
        std::string page = tree.path("report.html");
        Interrupted run = interruptMidRun(tree,
                                          {checker("chk_int"), tree.path("p"), "--submissions",
                                           tree.path("p/submissions"), "--jobs", "1", "--html", page},
                                          1, SIGINT);
        expectInterrupted(run);
        ASSERT_EQ(run.json["submissions"].size(), 1u);
        const Json& entry = run.json["submissions"][0];
        EXPECT_EQ(entry["tests"].size(), 2u);
        EXPECT_EQ(entry["met"], false);
        EXPECT_EQ(entry["why"], c.why);
        EXPECT_EQ(run.json["totals"]["met"], 0);
        EXPECT_EQ(run.json["totals"]["not_met"], 1);
        EXPECT_NE(run.console.find("  " + std::string(c.verdicts) + " "), std::string::npos) << run.console;
        EXPECT_NE(run.console.find("  NO: " + c.why + "\n"), std::string::npos) << run.console;
        EXPECT_NE(run.console.find("\ntotal: 1 submission, 0 met, 1 not met; wall "), std::string::npos) << run.console;
        // Its tests follow, as those of any program that missed.
        EXPECT_NE(run.console.find("\n\n" + name + ", expected " + c.folder + ": " + c.why + "\n"), std::string::npos)
            << run.console;

        pugi::xml_document junit;
        ASSERT_TRUE(junit.load_file(run.junitPath.c_str()));
        pugi::xml_node whole =
            junit.child("testsuites")
                .child("testsuite")
                .find_child_by_attribute("testcase", "name", (std::string("expectation: ") + c.folder).c_str());
        ASSERT_TRUE(whole);
        EXPECT_EQ(std::string(whole.child("failure").attribute("message").value()), c.why);
        if (haveXmllint()) EXPECT_EQ(schemaCheck(run.junitPath), run.junitPath + " validates\n");

        std::string html = fileText(page);
        EXPECT_NE(html.find("</td><td>no: " + c.why + "</td></tr>"), std::string::npos);
        EXPECT_EQ(html.find("</td><td>yes</td></tr>"), std::string::npos);
    }
}

// With no test finished the totals say so in a well-formed line; the page
// of an interrupted batch says it was, and holds no expectation.
TEST(Interruption, TotalsOfNoTestFinished) {
    struct Case {
        const char* name;
        bool submissions;
        std::string totals;
    } cases[] = {
        {"one solution", false, "\ntotal: 0 tests; checker 0.000 s, solution 0.000 s, wall "},
        {"a submission", true, "\ntotal: 0 tests; checker 0.000 s, solution 0.000 s, wall "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree tree;
        for (const char* n : {"1", "2", "3"})
            intTest(tree, std::string("p/data/secret/") + n + ".in", std::string("p/data/secret/") + n + ".ans", n);
        std::string script = "read n; touch '" + tree.path("started") + "'/$n; exec sleep 60";
        std::string page = tree.path("report.html");
        std::vector<std::string> arguments = {checker("chk_int"), tree.path("p")};
        if (c.submissions) {
            tree.script("p/submissions/accepted/sleep.sh", script);
            arguments.insert(arguments.end(), {"--submissions", tree.path("p/submissions")});
        } else {
            arguments.insert(arguments.end(), {"--run", tree.script("sleep.sh", script), "--expect", "accepted"});
        }
        arguments.insert(arguments.end(), {"--jobs", "1", "--html", page});
        Interrupted run = interruptMidRun(tree, arguments, 1, SIGTERM);
        expectInterrupted(run);
        EXPECT_NE(run.console.find(c.totals), std::string::npos) << run.console;
        EXPECT_EQ(run.console.find(", ;"), std::string::npos) << run.console;
        std::string html = fileText(page);
        EXPECT_NE(html.find("<tr><th scope=\"row\">verdicts</th><td>none</td></tr>"), std::string::npos);
        EXPECT_NE(html.find("<tr><th scope=\"row\">interrupted</th><td>0 of 3 tests finished</td></tr>"),
                  std::string::npos);
        EXPECT_EQ(html.find("<tr><th scope=\"row\">expectation</th>"), std::string::npos)
            << "an interrupted batch holds none";
    }
}

// ---- Kept files, error lines and times ---------------------------------------------

TEST(RunReport, KeptFilesTheLastErrorLineAndTheCommand) {
    Tree tree;
    intTest(tree, "tests/1.in", "tests/1.ans", "5");
    intTest(tree, "tests/sub/2.in", "tests/sub/2.ans", "6");
    std::string keep = tree.path("kept");
    Report report = judgeWithReports(
        tree, {checker("chk_int"), tree.path("tests"), "--run", solution() + " complain 'it broke'", "--keep", keep});
    EXPECT_EQ(rowsOf(report.json), (Rows{{"1", "RE"}}));
    const Json& row = rowNamed(report.json, "1");
    EXPECT_EQ(row["comment"], "exit code 3");
    EXPECT_EQ(row["stderr_last_line"], "it broke");
    EXPECT_EQ(row["kept_output"], keep + "/1.out");
    EXPECT_EQ(row["kept_stderr"], keep + "/1.err");
    EXPECT_EQ(fileText(keep + "/1.out"), "5\n");
    EXPECT_EQ(fileText(keep + "/1.err"), "reading the input\nit broke\n\n");
    EXPECT_NE(report.process.console.find("  exit code 3; stderr: it broke\n"), std::string::npos)
        << report.process.console;
    EXPECT_EQ(report.json["command"], Json({solution(), "complain", "it broke"}));
    EXPECT_EQ(report.json["keep_folder"], keep);
    EXPECT_EQ(report.json["limits"], Json({{"time_limit_seconds", 2},
                                           {"wall_time_limit_seconds", 5},
                                           {"memory_limit_mib", 256},
                                           {"checker_time_limit_seconds", 10}}));

    // An accepted run keeps its files too, and shows no error line.
    report =
        judgeWithReports(tree, {checker("chk_int"), tree.path("tests"), "--run", solution() + " echo", "--keep", keep});
    EXPECT_FALSE(rowNamed(report.json, "1").contains("stderr_last_line"));
    EXPECT_EQ(fileText(keep + "/1.err"), "");
    EXPECT_EQ(batchJudge({checker("chk_int"), tree.path("tests"), "--answers", "--keep", keep}).exitCode, 2);
}

TEST(RunReport, TimeLimitRowsShowATimeOfTheLimitsOwnKind) {
    Tree tree;
    intTest(tree, "tests/1.in", "tests/1.ans", "5");
    struct Case {
        const char* name;
        std::string command;
        std::vector<std::string> limits;
        std::string comment;
        double atLeast;
        const char* field;  // the JSON time of that kind
    } cases[] = {
        {"processor time, ended by the kernel's limit",
         solution() + " spin",
         {"--time-limit", "1", "--wall-time-limit", "30"},
         "CPU time over 1 s",
         1.0,
         "solution_seconds"},
        {"wall-clock time",
         solution() + " sleep",
         {"--wall-time-limit", "0.4"},
         "wall-clock time over 0.4 s",
         0.4,
         "solution_wall_seconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments = {checker("chk_int"), tree.path("tests"), "--run", c.command};
        arguments.insert(arguments.end(), c.limits.begin(), c.limits.end());
        Report report = judgeWithReports(tree, arguments);
        const Json& row = rowNamed(report.json, "1");
        EXPECT_EQ(row["verdict"], "TL");
        EXPECT_EQ(row["comment"], c.comment);
        EXPECT_GE(row[c.field].get<double>(), c.atLeast);
        // The table's time column: "1     TL               T  comment".
        std::smatch match;
        std::string table = report.process.console;
        ASSERT_TRUE(std::regex_search(table, match, std::regex("\n1 +TL +([0-9.]+)  " + c.comment + "\n"))) << table;
        EXPECT_GE(std::stod(match[1]), c.atLeast) << table;
    }
}

// Every number in the document, at any depth.
void numbersOf(const Json& json, std::vector<double>& numbers) {
    if (json.is_number_float()) numbers.push_back(json.get<double>());
    if (json.is_structured()) {
        for (const Json& item : json) numbersOf(item, numbers);
    }
}

TEST(RunReport, JsonTimesToTheMicrosecond) {
    Tree tree;
    for (int i = 1; i <= 5; ++i)
        intTest(tree, "tests/" + std::to_string(i) + ".in", "tests/" + std::to_string(i) + ".ans", "7");
    Report report = judgeWithReports(tree, {checker("chk_int"), tree.path("tests"), "--run", solution() + " echo"});
    std::string text = fileText(tree.path("report.json"));
    std::regex longFraction("[0-9]\\.[0-9]{7,}");
    EXPECT_FALSE(std::regex_search(text, longFraction)) << text;
    std::vector<double> numbers;
    numbersOf(report.json, numbers);
    EXPECT_GT(numbers.size(), 10u);
    for (double number : numbers) EXPECT_NEAR(number * 1e6, std::round(number * 1e6), 1e-6) << number;
}

// ---- Selected tests and a written expectation ----------------------------------------

TEST(Selection, PatternsAndAnExpectationWrittenAndReadBack) {
    Tree tree;
    intTest(tree, "p/data/sample/1.in", "p/data/sample/1.ans", "1");
    intTest(tree, "p/data/secret/1.in", "p/data/secret/1.ans", "2");
    intTest(tree, "p/data/secret/big/2.in", "p/data/secret/big/2.ans", "3");
    intTest(tree, "p/data/secret/a b.in", "p/data/secret/a b.ans", "4");
    std::string wrong = tree.script("wrong.sh", "read n; [ $n = 2 ] && echo 0 || echo $n");
    std::string p = tree.path("p");
    struct Case {
        const char* name;
        std::vector<std::string> globs;
        Rows rows;
    } cases[] = {
        {"all", {}, {{"sample/1", "AC"}, {"secret/1", "WA"}, {"secret/a b", "AC"}, {"secret/big/2", "AC"}}},
        {"a folder, its subfolders too",
         {"secret/*"},
         {{"secret/1", "WA"}, {"secret/a b", "AC"}, {"secret/big/2", "AC"}}},
        {"two patterns", {"sample/*", "*/big/?"}, {{"sample/1", "AC"}, {"secret/big/2", "AC"}}},
        {"a class of characters", {"s*/[0-9]"}, {{"sample/1", "AC"}, {"secret/1", "WA"}, {"secret/big/2", "AC"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments = {checker("chk_int"), p, "--run", wrong};
        for (const std::string& glob : c.globs) arguments.insert(arguments.end(), {"--tests", glob});
        Report report = judgeWithReports(tree, arguments);
        EXPECT_EQ(rowsOf(report.json), c.rows);
    }
    EXPECT_EQ(batchJudge({checker("chk_int"), p, "--answers", "--tests", "nothing/*"}).errors,
              "batch-judge: no test of " + p + " matches --tests\n");

    // The expectation of this run, then the same run held to it, and another run that breaks it.
    std::string expect = tree.path("expect.txt");
    harness::ProcessResult written = batchJudge({checker("chk_int"), p, "--run", wrong, "--write-expect", expect});
    EXPECT_EQ(written.exitCode, 1) << "the run's own status, as without the option";
    EXPECT_EQ(fileText(expect),
              "# written by batch-judge; read back with --expect\n"
              "AC sample/1\nWA secret/1\nAC secret/a b\nAC secret/big/2\n");
    EXPECT_EQ(batchJudge({checker("chk_int"), p, "--run", wrong, "--expect", expect}).exitCode, 0);
    harness::ProcessResult other = batchJudge({checker("chk_int"), p, "--answers", "--expect", expect});
    EXPECT_EQ(other.exitCode, 1);
    EXPECT_NE(other.console.find("  secret/1: AC, expected WA\n"), std::string::npos) << other.console;
}

// ---- JUnit consumers ----------------------------------------------------------------

// Reports of every kind: each verdict of a plain batch, a FAIL among them,
// and the shipped package's submissions.
std::vector<std::string> junitReports(const Tree& tree) {
    intTest(tree, "tests/accepted.in", "tests/accepted.ans", "1");
    intTest(tree, "tests/wrong.in", "tests/wrong.ans", "1");
    intTest(tree, "tests/format.in", "tests/format.ans", "1");
    tree.put("tests/fail.in", "1\n");
    tree.put("tests/fail.ans", "one\n");
    tree.put("tests/odd \xff name.in", "1\n");
    tree.put("tests/odd \xff name.ans", "1\n");
    tree.put("outputs/accepted.out", "1\n");
    tree.put("outputs/wrong.out", "2\n");
    tree.put("outputs/format.out", "x\n");
    tree.put("outputs/fail.out", "1\n");
    tree.put("outputs/odd \xff name.out", "1 <&> \"\n");
    std::string plain = tree.path("plain.xml");
    batchJudge({checker("chk_int"), tree.path("tests"), tree.path("outputs"), "--junit", plain});
    std::string submissions = tree.path("submissions.xml");
    batchJudge({checker("chk_int"), Package, "--submissions", Package + "/submissions", "--time-limit", "1",
                "--wall-time-limit", "60", "--tests", "*/1", "--tests", "secret/[38]", "--junit", submissions});
    return {plain, submissions};
}

// tests, failures, errors of each suite, as a consumer counts them.
using Counts = std::vector<std::vector<int>>;
const Counts Expected = {
    {5, 3, 1}, {5, 0, 0}, {5, 0, 0}, {5, 0, 0}, {5, 0, 0}, {5, 0, 0}, {5, 0, 0}, {5, 0, 0},
};

Counts countsOf(const std::string& text) {
    Counts counts;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::vector<int> numbers(3);
        if (words >> numbers[0] >> numbers[1] >> numbers[2]) counts.push_back(numbers);
    }
    return counts;
}

TEST(JunitConsumers, TheAntSchemaValidatesEveryReport) {
    if (!haveXmllint()) GTEST_SKIP() << "no " << Xmllint << " (libxml2-utils)";
    Tree tree;
    for (const std::string& path : junitReports(tree)) EXPECT_EQ(schemaCheck(path), path + " validates\n");
}

TEST(JunitConsumers, PythonJunitparserCountsThem) {
    if (harness::runProgram("/usr/bin/python3", {"-c", "import junitparser"}).exitCode != 0) {
        GTEST_SKIP() << "no python3-junitparser";
    }
    Tree tree;
    std::vector<std::string> reports = junitReports(tree);
    std::string script =
        "import sys\n"
        "from junitparser import JUnitXml, Failure, Error\n"
        "for path in sys.argv[1:]:\n"
        "    for suite in JUnitXml.fromfile(path):\n"
        "        cases = list(suite)\n"
        "        failures = sum(1 for c in cases for r in c.result if isinstance(r, Failure))\n"
        "        errors = sum(1 for c in cases for r in c.result if isinstance(r, Error))\n"
        "        assert (suite.tests, suite.failures, suite.errors) == (len(cases), failures, errors)\n"
        "        print(len(cases), failures, errors)\n";
    std::vector<std::string> arguments = {"-c", script};
    arguments.insert(arguments.end(), reports.begin(), reports.end());
    harness::ProcessResult result = harness::runProgram("/usr/bin/python3", arguments);
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_EQ(countsOf(result.console), Expected) << result.console;
}

// xunit-viewer from npm, when XUNIT_VIEWER names its program (CI installs
// it, and the test needs no network): its console rendering ends with the
// counts of passed, failed and errored test cases.
TEST(JunitConsumers, AnNpmViewerCountsThem) {
    const char* viewer = std::getenv("XUNIT_VIEWER");
    if (viewer == nullptr || !fs::exists(viewer)) GTEST_SKIP() << "XUNIT_VIEWER names no installed xunit-viewer";
    Tree tree;
    std::vector<std::string> reports = junitReports(tree);
    std::vector<std::string> summaries = {"\n3 failure, 1 passed, 1 error\n", "\n35 passed\n"};
    for (std::size_t i = 0; i < reports.size(); ++i) {
        harness::ProcessResult result =
            harness::runProgram(viewer, {"-r", reports[i], "-c", "-n", "-C", "false", "-o", tree.path("viewer.html")},
                                std::nullopt, tree.path(""));
        EXPECT_EQ(result.exitCode, 0) << result.errors;
        EXPECT_NE(result.console.find(summaries[i]), std::string::npos) << result.console;
    }
}

}  // namespace
