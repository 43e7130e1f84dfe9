// batch-judge --submissions on the shipped package examples/batch-judge/sum
// (eleven tests, programs of every folder, Python among them) and on small
// packages made here whose programs miss their folder's expectation.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <gtest/gtest.h>

#include "batch_judge_support.h"
#include "harness.h"

namespace {

using namespace batchtest;

const std::string Package = std::string(EXAMPLES_DIR) + "/batch-judge/sum";

// The submissions the tests compile are kept in a build cache of the tests'
// own (for every test of this program), never in the user's.
const bool OwnBuildCache = [] { return setenv("XDG_CACHE_HOME", BATCH_JUDGE_TEST_CACHE_DIR, 1) == 0; }();

const Json& submissionNamed(const Json& json, const std::string& name) {
    for (const Json& submission : json["submissions"]) {
        if (submission["name"] == name) return submission;
    }
    static const Json none = Json::object();
    ADD_FAILURE() << "no submission " << name;
    return none;
}

TEST(Submissions, TheShippedPackageMeetsEveryFolder) {
    Tree tree;
    std::string keep = tree.path("kept");
    // The processor time ends the slow runs, also on a busy machine.
    Report report = judgeWithReports(tree, {checker("chk_int"), Package, "--submissions", Package + "/submissions",
                                            "--time-limit", "1", "--wall-time-limit", "60", "--keep", keep});
    EXPECT_EQ(report.process.exitCode, 0) << report.process.console << report.process.errors;
    EXPECT_EQ(report.process.errors, "");

    struct Row {
        std::string name;
        std::string expected;
        std::map<std::string, int> totals;
    } rows[] = {
        {"accepted/sum.cpp", "accepted", {{"AC", 11}}},
        {"accepted/sum.py", "accepted", {{"AC", 11}}},
        {"accepted/sum.sh", "accepted", {{"AC", 11}}},
        {"wrong_answer/difference.py", "wrong_answer", {{"AC", 1}, {"WA", 10}}},
        {"presentation_error/words.py", "presentation_error", {{"PE", 11}}},
        {"time_limit_exceeded/slow.py", "time_limit_exceeded", {{"AC", 8}, {"TL", 3}}},
        {"run_time_error/crash.py", "run_time_error", {{"AC", 9}, {"RE", 2}}},
    };
    ASSERT_EQ(report.json["submissions"].size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].name);
        const Json& submission = report.json["submissions"][i];
        EXPECT_EQ(submission["name"], rows[i].name);
        EXPECT_EQ(submission["expected"], rows[i].expected);
        EXPECT_EQ(submission["met"], true);
        for (const char* verdict : {"AC", "WA", "PE", "TL", "RE", "FAIL"}) {
            int count = rows[i].totals.count(verdict) != 0 ? rows[i].totals.at(verdict) : 0;
            EXPECT_EQ(submission["totals"][verdict], count) << verdict;
        }
        EXPECT_EQ(submission["tests"].size(), 11u);
        std::string row = rows[i].name + " ";
        EXPECT_NE(report.process.console.find("\n" + row), std::string::npos) << report.process.console;
    }
    EXPECT_EQ(report.json["mode"], "submissions");
    EXPECT_EQ(report.json["protocol"], "own");
    EXPECT_EQ(report.json["limits"]["time_limit_seconds"], 1);
    // problem.yaml names no memory limit: the format's default.
    EXPECT_EQ(report.json["limits"]["memory_limit_mib"], 1024);
    EXPECT_EQ(report.json["limits"]["time_limit_with_margin_seconds"], 2);
    EXPECT_EQ(report.json["not_run"], Json::array());
    EXPECT_NE(report.process.console.find("\ntotal: 7 submissions, 7 met, 0 not met; wall "), std::string::npos);
    EXPECT_NE(report.process.console.find("\ntime limit: 1 s, given; with the safety margin of 2 times, 2 s\n"),
              std::string::npos)
        << report.process.console;
    EXPECT_EQ(submissionNamed(report.json, "accepted/sum.cpp")["language"], "C++");
    EXPECT_EQ(report.process.console.find("\n\n"), std::string::npos) << "no table of tests when all are met";

    // A script without the executable bit runs through its #! line.
    const Json& script = submissionNamed(report.json, "accepted/sum.sh");
    EXPECT_EQ(script["command"], Json({"/bin/sh", Package + "/submissions/accepted/sum.sh"}));

    // The crash: its last line of standard error in the row, and both files kept.
    const Json& crash = submissionNamed(report.json, "run_time_error/crash.py");
    const Json& negative = crash["tests"][3];
    EXPECT_EQ(negative["name"], "secret/3");
    EXPECT_EQ(negative["verdict"], "RE");
    EXPECT_EQ(negative["comment"], "exit code 1");
    EXPECT_EQ(negative["stderr_last_line"], "ValueError: negative numbers are not supported");
    std::string kept = keep + "/run_time_error/crash.py/secret/3";
    EXPECT_EQ(negative["kept_stderr"], kept + ".err");
    EXPECT_EQ(negative["kept_output"], kept + ".out");
    std::string errors = fileText(kept + ".err");
    EXPECT_TRUE(errors.starts_with("reading -3\n")) << errors;
    EXPECT_TRUE(errors.ends_with("ValueError: negative numbers are not supported\n")) << errors;
    EXPECT_EQ(fileText(keep + "/accepted/sum.py/sample/1.out"), "3\n");
    EXPECT_EQ(fileText(keep + "/wrong_answer/difference.py/secret/2.out"), "-2\n");

    // The TL rows: at or over the limit of a second, no stray time below it.
    const Json& slow = submissionNamed(report.json, "time_limit_exceeded/slow.py");
    for (const Json& test : slow["tests"]) {
        if (test["verdict"] != "TL") continue;
        EXPECT_GE(test["solution_seconds"].get<double>(), 1.0) << test["name"];
        EXPECT_EQ(test["comment"], "CPU time over 1 s");
    }

    // One JUnit suite per submission, named by it, its cases classed by it.
    pugi::xml_document junit;
    ASSERT_TRUE(junit.load_string(report.junit.c_str()));
    std::vector<std::string> suites;
    for (pugi::xml_node suite : junit.child("testsuites").children("testsuite")) {
        suites.push_back(suite.attribute("name").value());
        EXPECT_EQ(std::string(suite.child("testcase").attribute("classname").value()), suites.back());
        EXPECT_EQ(std::string(suite.attribute("tests").value()), "12") << "11 tests and the expectation";
        EXPECT_EQ(std::string(suite.attribute("failures").value()), "0");
    }
    EXPECT_EQ(suites, (std::vector<std::string>{"accepted/sum.cpp", "accepted/sum.py", "accepted/sum.sh",
                                                "wrong_answer/difference.py", "presentation_error/words.py",
                                                "time_limit_exceeded/slow.py", "run_time_error/crash.py"}));
}

// A package of three tests made here, with one program in one folder.
struct Program {
    const char* name;
    std::string folder;
    std::string body;  // of a shell script
    int exitCode;
    std::string why;       // the row's "met" cell
    std::string verdicts;  // the row's tally
};

TEST(Submissions, EachFolderMetOrMissed) {
    const std::string tryChecker = checker("chk_int");
    // Tests 1 and 2 want 1 and 2; test 3 has an answer the checker fails on.
    Program programs[] = {
        {"accepted, met", "accepted", "cat", 0, "yes", "2 AC"},
        {"accepted, one WA", "accepted", "read n; [ $n = 2 ] && echo 3 || echo $n", 1, "NO: not AC on 1 test",
         "1 AC, 1 WA"},
        {"wrong answer, AC on some", "wrong_answer", "read n; [ $n = 2 ] && echo 3 || echo $n", 0, "yes", "1 AC, 1 WA"},
        {"a PE counts as a wrong answer", "wrong_answer", "echo x", 0, "yes", "2 PE"},
        {"wrong answer, all AC", "wrong_answer", "cat", 1, "NO: no WA on any test", "2 AC"},
        {"presentation error, only WA", "presentation_error", "echo 9", 1, "NO: no PE on any test", "2 WA"},
        {"time limit, met", "time_limit_exceeded", "exec sleep 30", 0, "yes", "2 TL"},
        {"time limit, a crash instead", "time_limit_exceeded", "exit 4", 1, "NO: no TL on any test", "2 RE"},
        {"run-time error, met", "run_time_error", "read n; [ $n = 2 ] && kill -SEGV $$; echo $n", 0, "yes",
         "1 AC, 1 RE"},
    };
    for (const Program& program : programs) {
        SCOPED_TRACE(program.name);
        Tree tree;
        intTest(tree, "p/data/secret/1.in", "p/data/secret/1.ans", "1");
        intTest(tree, "p/data/secret/2.in", "p/data/secret/2.ans", "2");
        tree.script("p/submissions/" + program.folder + "/program.sh", program.body);
        std::string name = program.folder + "/program.sh";
        Report report = judgeWithReports(
            tree, {tryChecker, tree.path("p"), "--submissions", tree.path("p/submissions"), "--wall-time-limit", "2"});
        EXPECT_EQ(report.process.exitCode, program.exitCode) << report.process.console;
        const Json& submission = submissionNamed(report.json, name);
        EXPECT_EQ(submission["met"], program.exitCode == 0);
        std::string line = report.process.console.substr(report.process.console.find('\n') + 1);
        line = line.substr(0, line.find('\n'));
        EXPECT_TRUE(line.starts_with(name + "  ")) << line;
        EXPECT_TRUE(line.ends_with("  " + program.why)) << line;
        EXPECT_NE(line.find("  " + program.verdicts + "  "), std::string::npos) << line;
        // The tests of a miss follow, under a line that says why.
        bool tableShown =
            report.process.console.find("\n\n" + name + ", expected " + program.folder + ": ") != std::string::npos;
        EXPECT_EQ(tableShown, program.exitCode != 0) << report.process.console;

        pugi::xml_document junit;
        ASSERT_TRUE(junit.load_string(report.junit.c_str()));
        pugi::xml_node suite = junit.child("testsuites").child("testsuite");
        pugi::xml_node whole =
            suite.find_child_by_attribute("testcase", "name", ("expectation: " + program.folder).c_str());
        ASSERT_TRUE(whole);
        EXPECT_EQ(static_cast<bool>(whole.child("failure")), program.exitCode != 0);
    }
}

TEST(Submissions, AFailIsAJudgeFaultWhateverTheFolder) {
    Tree tree;
    intTest(tree, "p/data/secret/1.in", "p/data/secret/1.ans", "1");
    tree.put("p/data/secret/2.in", "2\n");
    tree.put("p/data/secret/2.ans", "two\n");
    tree.script("p/submissions/accepted/echo.sh", "cat");
    tree.script("p/submissions/wrong_answer/nine.sh", "echo 9");
    Report report =
        judgeWithReports(tree, {checker("chk_int"), tree.path("p"), "--submissions", tree.path("p/submissions")});
    EXPECT_EQ(report.process.exitCode, 2);
    EXPECT_EQ(report.process.errors,
              "batch-judge: the checker failed (FAIL) on some tests: a fault of the checker or of the jury's data\n");
    EXPECT_EQ(submissionNamed(report.json, "accepted/echo.sh")["why"], "FAIL on 1 test");
    EXPECT_EQ(submissionNamed(report.json, "wrong_answer/nine.sh")["why"], "FAIL on 1 test");
    pugi::xml_document junit;
    ASSERT_TRUE(junit.load_string(report.junit.c_str()));
    EXPECT_EQ(std::string(junit.child("testsuites").child("testsuite").attribute("errors").value()), "1");
}

TEST(Submissions, UsageErrors) {
    Tree tree;
    intTest(tree, "p/data/secret/1.in", "p/data/secret/1.ans", "1");
    tree.put("p/submissions/accepted/notes.txt", "not a program\n");
    tree.put("p/submissions/fast_enough/fast.sh", "#!/bin/sh\ncat\n");
    tree.folder("empty");
    std::string chk = checker("chk_int");
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string reason;
    } cases[] = {
        {"nothing to run", {chk, tree.path("p"), "--submissions", tree.path("p/submissions")}, "no programs to run in"},
        {"no such folder",
         {chk, tree.path("p"), "--submissions", tree.path("nowhere")},
         "the submissions folder: cannot read the folder"},
        {"with --run", {chk, tree.path("p"), "--submissions", tree.path("empty"), "--run", "cat"}, "exactly one of"},
        {"with --expect",
         {chk, tree.path("p"), "--submissions", tree.path("empty"), "--expect", "accepted"},
         "--expect and --write-expect go with one solution"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        harness::ProcessResult result = batchJudge(c.arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_NE(result.errors.find(c.reason), std::string::npos) << result.errors;
        EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
    }
}

}  // namespace
