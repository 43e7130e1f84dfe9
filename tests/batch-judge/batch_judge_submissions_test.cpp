// batch-judge --submissions on the shipped package examples/batch-judge/sum
// (eleven tests, programs of every folder, Python among them) and on small
// packages made here whose programs miss their folder's expectation.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>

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

// Whether a program is in PATH, for the tests of a language that may be
// missing on this machine.
bool installed(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "";
    std::size_t start = 0;
    for (;;) {
        std::size_t end = folders.find(':', start);
        std::string folder = folders.substr(start, end == std::string::npos ? end : end - start);
        if (access((folder + "/" + program).c_str(), X_OK) == 0) return true;
        if (end == std::string::npos) return false;
        start = end + 1;
    }
}

const std::string Languages = std::string(EXAMPLES_DIR) + "/batch-judge/listsum";

// Every submission of the shipped package of many languages, as verifyproblem
// judges it: each meets its folder, in whatever language it is written.
TEST(Submissions, TheShippedPackageInManyLanguages) {
    Tree tree;
    // The processor time ends the slow runs, also on a busy machine.
    Report report = judgeWithReports(
        tree, {checker("chk_int"), Languages, "--submissions", Languages + "/submissions", "--wall-time-limit", "60"});
    EXPECT_EQ(report.process.exitCode, 0) << report.process.console << report.process.errors;
    struct Row {
        std::string name;
        std::string language;
        std::string tool;  // what must be installed for it to run
        std::map<std::string, int> totals;
    } rows[] = {
        {"accepted/Sum.java", "Java", "javac", {{"AC", 6}}},
        {"accepted/multi", "C++", "g++", {{"AC", 6}}},
        {"accepted/sum.c", "C", "gcc", {{"AC", 6}}},
        {"accepted/sum.js", "JavaScript", "node", {{"AC", 6}}},
        {"accepted/sum.py", "Python 3", "python3", {{"AC", 6}}},
        {"accepted/Sum.kt", "Kotlin", "kotlinc", {{"AC", 6}}},
        {"slow_accepted/sum_slowly.c", "C", "gcc", {{"TL", 6}}},
        {"wrong_answer/first_thousand.js", "JavaScript", "node", {{"AC", 5}, {"WA", 1}}},
        {"time_limit_exceeded/Pairs.java", "Java", "javac", {{"AC", 5}, {"TL", 1}}},
        {"run_time_error/fixed_array.cpp", "C++", "g++", {{"AC", 5}, {"RE", 1}}},
        {"rejected/first_only.py", "Python 3", "python3", {{"AC", 1}, {"WA", 5}}},
        {"brute_force/pairs.py", "Python 3", "python3", {{"AC", 5}, {"TL", 1}}},
    };
    Json notRun = Json::array();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (!installed(row.tool)) {
            std::cout << "[ SKIPPED  ] " << row.name << ": " << row.tool << " is not installed\n";
            EXPECT_NE(report.process.console.find("not run: " + row.name + " (" + row.language +
                                                  " is not installed: no " + row.tool + " in PATH)\n"),
                      std::string::npos)
                << report.process.console;
            continue;
        }
        const Json& submission = submissionNamed(report.json, row.name);
        EXPECT_EQ(submission["language"], row.language);
        EXPECT_EQ(submission["met"], true) << submission["why"];
        EXPECT_EQ(submission["compile_error"], nullptr);
        for (const char* verdict : {"AC", "WA", "TL", "RE", "ML", "FAIL"}) {
            int count = row.totals.count(verdict) != 0 ? row.totals.at(verdict) : 0;
            EXPECT_EQ(submission["totals"][verdict], count) << verdict;
        }
    }
    // problem.yaml's limits (2023-07): a time limit of 2 s, 1.5 times that
    // with the margin, 512 MiB.
    EXPECT_EQ(report.json["limits"]["time_limit_seconds"], 2);
    EXPECT_EQ(report.json["limits"]["time_limit_with_margin_seconds"], 3);
    EXPECT_EQ(report.json["limits"]["memory_limit_mib"], 512);
    Json checkerTests = Json::array();
    for (const Json& test : report.json["checker_tests"])
        checkerTests.push_back({test["name"], test["verdict"], test["met"]});
    EXPECT_EQ(checkerTests, Json({{"invalid_output/words", "PE", true},
                                  {"invalid_output/wrong", "WA", true},
                                  {"valid_output/spaces", "AC", true}}));
}

TEST(Submissions, ASourceThatDoesNotCompileIsCE) {
    if (!installed("gcc")) GTEST_SKIP() << "gcc is not installed";
    Tree tree;
    intTest(tree, "p/data/secret/1.in", "p/data/secret/1.ans", "1");
    tree.put("p/submissions/accepted/broken.c", "int main(void) { return missing_name; }\n");
    tree.script("p/submissions/accepted/echo.sh", "cat");
    std::string html = tree.path("report.html");
    Report report = judgeWithReports(
        tree, {checker("chk_int"), tree.path("p"), "--submissions", tree.path("p/submissions"), "--html", html});
    EXPECT_EQ(report.process.exitCode, 1) << report.process.console << report.process.errors;
    const Json& broken = submissionNamed(report.json, "accepted/broken.c");
    EXPECT_EQ(broken["met"], false);
    EXPECT_EQ(broken["why"], "compile error");
    ASSERT_TRUE(broken["compile_error"].is_string());
    std::string message = broken["compile_error"];
    EXPECT_NE(message.find("missing_name"), std::string::npos) << message;
    EXPECT_EQ(broken["tests"].size(), 0u) << "nothing runs";
    EXPECT_EQ(submissionNamed(report.json, "accepted/echo.sh")["met"], true);
    // The table: CE in the row, then the compiler's message under the miss.
    const std::string& console = report.process.console;
    std::size_t row = console.find("\naccepted/broken.c ");
    ASSERT_NE(row, std::string::npos) << console;
    std::string line = console.substr(row + 1, console.find('\n', row + 1) - row - 1);
    EXPECT_NE(line.find("  CE  "), std::string::npos) << line;
    EXPECT_TRUE(line.ends_with("NO: compile error")) << line;
    std::size_t section = console.find("\n\naccepted/broken.c, expected accepted: compile error\n");
    ASSERT_NE(section, std::string::npos) << console;
    EXPECT_NE(console.find("missing_name", section), std::string::npos) << console;
    // JUnit: a failing case of its own with the message.
    pugi::xml_document junit;
    ASSERT_TRUE(junit.load_string(report.junit.c_str()));
    pugi::xml_node suite = junit.child("testsuites").find_child_by_attribute("testsuite", "name", "accepted/broken.c");
    pugi::xml_node compilation = suite.find_child_by_attribute("testcase", "name", "compilation");
    ASSERT_TRUE(compilation);
    EXPECT_EQ(std::string(compilation.child("failure").attribute("type").value()), "compile error");
    EXPECT_NE(std::string(compilation.child("failure").text().get()).find("missing_name"), std::string::npos);
    // The page.
    std::string page = fileText(html);
    EXPECT_NE(page.find("Does not compile:"), std::string::npos);
    EXPECT_NE(page.find("missing_name"), std::string::npos);
}

TEST(Submissions, BuildsAreCachedByContent) {
    if (!installed("gcc")) GTEST_SKIP() << "gcc is not installed";
    Tree tree;
    intTest(tree, "p/data/secret/1.in", "p/data/secret/1.ans", "1");
    std::string source = "#include <stdio.h>\nint main(void) { int n; scanf(\"%d\", &n); printf(\"%d\\n\", n); }\n";
    tree.put("p/submissions/accepted/echo.c", source);
    std::vector<std::string> arguments = {checker("chk_int"),         tree.path("p"),  "--submissions",
                                          tree.path("p/submissions"), "--build-cache", tree.path("cache")};
    struct Step {
        const char* name;
        std::string source;  // empty: as it was
        std::string line;
        std::string tail;
    } steps[] = {
        {"the first run compiles", "", "compiled: 1 in ", " s, 0 from the build cache\n"},
        {"the second takes the build", "", "compiled: 0 in ", " s, 1 from the build cache\n"},
        {"a changed byte compiles again", source + "\n", "compiled: 1 in ", " s, 0 from the build cache\n"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (!step.source.empty()) tree.put("p/submissions/accepted/echo.c", step.source);
        Report report = judgeWithReports(tree, arguments);
        EXPECT_EQ(report.process.exitCode, 0) << report.process.console;
        std::size_t line = report.process.console.find("\n" + step.line);
        ASSERT_NE(line, std::string::npos) << report.process.console;
        std::size_t end = report.process.console.find('\n', line + 1);
        EXPECT_TRUE(report.process.console.substr(line, end + 1 - line).ends_with(step.tail)) << report.process.console;
    }
}

// Memory is the peak resident memory, so that a virtual machine and a
// runtime with threads run under any sensible limit; the stack is not the
// memory limit.
TEST(Submissions, LimitsAsTheJudgesApplyThem) {
    Tree tree;
    intTest(tree, "p/data/secret/1.in", "p/data/secret/1.ans", "1");
    tree.put("p/java/Echo.java",
             "public class Echo { public static void main(String[] a) { System.out.println(new java.util.Scanner("
             "System.in).nextInt()); } }\n");
    tree.put("p/node/echo.js", "console.log(require('fs').readFileSync(0, 'utf8').trim());\n");
    tree.put("p/c/hog.c",
             "#include <stdio.h>\n#include <stdlib.h>\n#include <string.h>\nint main(void) { size_t size = "
             "(size_t)300 << 20; char* p = malloc(size); if (!p) return 3; memset(p, 1, size); int n; "
             "scanf(\"%d\", &n); printf(\"%d\\n\", n + p[size - 1] - 1); }\n");
    tree.put("p/c/reserve.c",
             "#include <stdio.h>\n#include <stdlib.h>\nint main(void) { char* p = malloc((size_t)3 << 30); "
             "if (!p) return 3; int n; scanf(\"%d\", &n); printf(\"%d\\n\", n); }\n");
    tree.put("p/c/deep.c",
             "#include <stdio.h>\nint depth(int n) { volatile char frame[1024]; frame[0] = (char)n; "
             "return n == 0 ? frame[0] : depth(n - 1) + frame[0] - (char)n; }\nint main(void) { int n; "
             "scanf(\"%d\", &n); printf(\"%d\\n\", n + depth(100000)); }\n");
    struct Case {
        const char* name;
        std::string tool;
        std::string file;  // below p/
        std::string memory;
        std::string verdict;
    } cases[] = {
        {"Java at 256 MiB", "javac", "java/Echo.java", "256", "AC"},
        {"Java at 2048 MiB", "javac", "java/Echo.java", "2048", "AC"},
        {"Node.js at 64 MiB", "node", "node/echo.js", "64", "AC"},
        {"Node.js at 8192 MiB", "node", "node/echo.js", "8192", "AC"},
        {"300 MiB touched, under 256", "gcc", "c/hog.c", "256", "ML"},
        {"300 MiB touched, under 512", "gcc", "c/hog.c", "512", "AC"},
        {"3 GiB reserved, never touched, under 64", "gcc", "c/reserve.c", "64", "AC"},
        {"a 100 MiB stack under 256", "gcc", "c/deep.c", "256", "AC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!installed(c.tool)) {
            std::cout << "[ SKIPPED  ] " << c.name << ": " << c.tool << " is not installed\n";
            continue;
        }
        fs::remove_all(tree.path("p/submissions"));
        std::string file = c.file.substr(c.file.find('/') + 1);
        fs::create_directories(tree.path("p/submissions/accepted"));
        fs::copy_file(tree.path("p/" + c.file), tree.path("p/submissions/accepted/" + file));
        Report report =
            judgeWithReports(tree, {checker("chk_int"), tree.path("p"), "--submissions", tree.path("p/submissions"),
                                    "--memory-limit", c.memory, "--time-limit", "10"});
        const Json& submission = submissionNamed(report.json, "accepted/" + file);
        ASSERT_EQ(submission["tests"].size(), 1u) << report.process.console;
        EXPECT_EQ(submission["tests"][0]["verdict"], c.verdict) << submission["tests"][0]["comment"];
    }
}

// The time limit, when neither the command line nor problem.yaml gives it:
// the slowest accepted run times the multiplier, rounded up to whole
// seconds; the other folders are judged with it and its safety margin.
TEST(Submissions, TheTimeLimitFromTheAcceptedOnes) {
    if (!installed("gcc")) GTEST_SKIP() << "gcc is not installed";
    Tree tree;
    intTest(tree, "p/data/secret/1.in", "p/data/secret/1.ans", "1");
    auto spinner = [](const char* seconds) {
        return std::string(
                   "#include <stdio.h>\n#include <time.h>\nint main(void) { volatile long s = 0; "
                   "while (clock() < (clock_t)(") +
               seconds + " * CLOCKS_PER_SEC)) ++s; int n; scanf(\"%d\", &n); printf(\"%d\\n\", n); }\n";
    };
    tree.put("p/problem.yaml", "problem_format_version: legacy\nlimits:\n  time_multiplier: 2\n");
    tree.put("p/submissions/accepted/quick.c", spinner("0.1"));
    tree.put("p/submissions/accepted/slower.c", spinner("0.6"));
    // Over the limit of 2 s, under its margin of 4 s.
    tree.put("p/submissions/time_limit_exceeded/slow.c", spinner("2.5"));
    Report report = judgeWithReports(tree, {checker("chk_int"), tree.path("p"), "--submissions",
                                            tree.path("p/submissions"), "--wall-time-limit", "60"});
    EXPECT_EQ(report.process.exitCode, 0) << report.process.console;
    EXPECT_EQ(report.json["limits"]["time_limit_seconds"], 2);
    EXPECT_EQ(report.json["limits"]["time_limit_with_margin_seconds"], 4);
    std::string rule = report.json["time_limit_rule"];
    EXPECT_TRUE(rule.starts_with("the slowest accepted run, 0.6")) << rule;
    EXPECT_TRUE(rule.ends_with(" s, times 2, rounded up: 2 s; with the safety margin of 2 times, 4 s")) << rule;
    const Json& slow = submissionNamed(report.json, "time_limit_exceeded/slow.c");
    EXPECT_EQ(slow["tests"][0]["verdict"], "TL");
    EXPECT_EQ(slow["tests"][0]["comment"], "CPU time over 2 s");
    EXPECT_EQ(slow["warning"], "its verdicts depend on the safety margin");
}

}  // namespace
