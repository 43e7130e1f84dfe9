// The problems of examples/judges/, each run through its own wiring exactly
// as its judging system runs it: the validator's build and run scripts for
// Kattis and DOMjudge, check/checker for CMS, check_cmd for ejudge, on an
// accepted and a rejected output of every test.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "harness.h"
#include "judges_support.h"

namespace {

namespace fs = std::filesystem;

const std::string Judges = std::string(EXAMPLES_DIR) + "/judges";

std::string fileText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// A rejected output of a test: its answer with the number one higher.
std::string wrongOutput(const std::string& answer) { return std::to_string(std::stol(answer) + 1) + "\n"; }

// Copies a folder of the example into the workspace and runs its build
// script the way the judging system does, with the checkers of this build.
std::string built(const harness::Workspace& workspace, const std::string& example, const char* script) {
    const fs::path copy = fs::path(workspace.folder()) / "validator";
    fs::copy(Judges + "/" + example, copy, fs::copy_options::recursive);
    setenv("ANSWER_CHECKERS_DIR", CHECKERS_BUILD_BIN_DIR, 1);
    const harness::ProcessResult build = harness::runProgram((copy / script).string(), {}, std::nullopt, copy.string());
    unsetenv("ANSWER_CHECKERS_DIR");
    EXPECT_EQ(build.exitCode, 0) << build.errors;
    return copy.string();
}

TEST(JudgeExamples, KattisPackageJudgesEveryTestThroughItsOutputValidator) {
    harness::Workspace workspace;
    const std::string validator = built(workspace, "kattis/sumint/output_validators/chk_int", "build");
    for (const auto& entry : fs::recursive_directory_iterator(Judges + "/kattis/sumint/data")) {
        if (entry.path().extension() != ".in") continue;
        fs::path answer = entry.path();
        answer.replace_extension(".ans");
        for (const bool accepted : {true, false}) {
            SCOPED_TRACE(entry.path().string() + (accepted ? " accepted" : " rejected"));
            const std::string feedback = workspace.path(accepted ? "fb-ok" : "fb-wrong");
            fs::remove_all(feedback);
            fs::create_directory(feedback);
            const std::string output =
                workspace.write("team_output", accepted ? fileText(answer) : wrongOutput(fileText(answer)));
            const harness::ProcessResult run =
                harness::runProgram(validator + "/run", {entry.path().string(), answer.string(), feedback},
                                    std::nullopt, workspace.folder(), output);
            EXPECT_EQ(run.exitCode, accepted ? 42 : 43) << run.errors;
            EXPECT_EQ(fileText(feedback + "/judgemessage.txt"), accepted ? "ok\n" : "WA Неверный ответ\n");
        }
    }
}

// The output validator's run script on one test, the contestant's output
// being `output`: its exit code and judgemessage.txt.
std::pair<int, std::string> validated(const harness::Workspace& workspace, const std::string& validator,
                                      const fs::path& input, const fs::path& answer, const fs::path& output) {
    const std::string feedback = workspace.path("feedback");
    fs::remove_all(feedback);
    fs::create_directory(feedback);
    const harness::ProcessResult run = harness::runProgram(
        validator + "/run", {input.string(), answer.string(), feedback}, std::nullopt, workspace.folder(), output);
    return {run.exitCode, fileText(feedback + "/judgemessage.txt")};
}

fs::path withExtension(fs::path path, const char* extension) { return path.replace_extension(extension); }

// The format 2023-07-draft: the validator in output_validator/, and
// data/valid_output/ and data/invalid_output/ holding a .out that the
// validator must accept or reject, its .ans being accepted in both.
TEST(JudgeExamples, KattisPackageOfTheFormat202307JudgesItsDataAsItSays) {
    const std::string package = Judges + "/kattis/squareroot";
    EXPECT_NE(fileText(package + "/problem.yaml").find("\nproblem_format_version: 2023-07-draft\n"), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(package + "/statement/problem.en.md"));
    EXPECT_FALSE(fs::exists(package + "/problem_statement"));
    EXPECT_FALSE(fs::exists(package + "/output_validators"));

    harness::Workspace workspace;
    const std::string validator = built(workspace, "kattis/squareroot/output_validator", "build");
    int answers = 0;
    for (const auto& entry : fs::recursive_directory_iterator(package + "/data")) {
        if (entry.path().extension() != ".in") continue;
        SCOPED_TRACE(entry.path().string());
        const fs::path answer = withExtension(entry.path(), ".ans");
        EXPECT_EQ(validated(workspace, validator, entry.path(), answer, answer),
                  (std::pair<int, std::string>{42, "ok\n"}));
        ++answers;
    }
    EXPECT_EQ(answers, 6);

    // The outputs are the shipped examples of chk_real, judged as they are.
    const std::string examples = std::string(EXAMPLES_DIR) + "/real";
    struct Case {
        const char* test;
        const char* example;
        int exitCode;
        const char* message;
    };
    for (const Case& row : {Case{"valid_output/accepted", "accepted", 42, "ok\n"},
                            Case{"invalid_output/rejected", "rejected", 43, "WA Неверный ответ\n"},
                            Case{"invalid_output/malformed", "malformed", 43,
                                 "PE Неверный формат вывода\nВместо \"1,414214\" ожидалось вещественное число\n"}}) {
        SCOPED_TRACE(row.test);
        const fs::path test = fs::path(package) / "data" / row.test;
        EXPECT_EQ(fileText(withExtension(test, ".in")), fileText(examples + "/input.txt"));
        EXPECT_EQ(fileText(withExtension(test, ".ans")), fileText(examples + "/answer.txt"));
        EXPECT_EQ(fileText(withExtension(test, ".out")), fileText(examples + "/" + row.example + ".txt"));
        EXPECT_EQ(validated(workspace, validator, withExtension(test, ".in"), withExtension(test, ".ans"),
                            withExtension(test, ".out")),
                  (std::pair<int, std::string>{row.exitCode, row.message}));
    }
}

// What verifyproblem checks of a package's programs, for both Kattis
// packages: the input validator accepts every test input, an accepted
// submission is accepted on every test, a wrong one gets a wrong answer on
// one at least and nothing but accepted and wrong answer.
TEST(JudgeExamples, KattisPackagesSubmissionsGetTheVerdictsOfTheirFolders) {
    if (harness::runProgram("/bin/sh", {"-c", "command -v c++"}).exitCode != 0)
        GTEST_SKIP() << "no c++ to compile with";
    for (const auto& [name, validatorFolder] :
         {std::pair{"sumint", "output_validators/chk_int"}, std::pair{"squareroot", "output_validator"}}) {
        SCOPED_TRACE(name);
        const std::string package = Judges + "/kattis/" + name;
        harness::Workspace workspace;
        const std::string validator = built(workspace, std::string("kattis/") + name + "/" + validatorFolder, "build");
        const auto compiled = [&](const fs::path& source) {
            const std::string program = workspace.path(source.stem().string());
            const harness::ProcessResult compile =
                harness::runProgram("/bin/sh", {"-c", "c++ -O2 -o \"$0\" \"$1\"", program, source.string()});
            EXPECT_EQ(compile.exitCode, 0) << compile.errors;
            return program;
        };
        std::vector<fs::path> tests;
        for (const auto& entry : fs::recursive_directory_iterator(package + "/data")) {
            if (entry.path().extension() == ".in") tests.push_back(entry.path());
        }
        const std::string inputValidator = compiled(package + "/input_validators/validate.cpp");
        for (const fs::path& input : tests) {
            EXPECT_EQ(harness::runProgram(inputValidator, {}, std::nullopt, {}, input.string()).exitCode, 42) << input;
        }
        for (const char* folder : {"accepted", "wrong_answer"}) {
            for (const auto& source : fs::directory_iterator(package + "/submissions/" + folder)) {
                SCOPED_TRACE(source.path().string());
                const std::string submission = compiled(source.path());
                std::vector<int> verdicts;
                for (const fs::path& input : tests) {
                    const std::string folderName = input.parent_path().filename().string();
                    if (folderName != "sample" && folderName != "secret") continue;
                    const harness::ProcessResult run =
                        harness::runProgram(submission, {}, std::nullopt, {}, input.string());
                    EXPECT_EQ(run.exitCode, 0);
                    const std::string output = workspace.write("submission_output", run.console);
                    verdicts.push_back(
                        validated(workspace, validator, input, withExtension(input, ".ans"), output).first);
                }
                EXPECT_FALSE(verdicts.empty());
                const auto count = [&](int code) { return std::count(verdicts.begin(), verdicts.end(), code); };
                if (std::string(folder) == "accepted") {
                    EXPECT_EQ(count(42), static_cast<long>(verdicts.size()));
                } else {
                    EXPECT_GE(count(43), 1);
                    EXPECT_EQ(count(42) + count(43), static_cast<long>(verdicts.size()));
                }
            }
        }
    }
}

// The judge daemon's call of a compare executable's run script, in the
// judging's folder: accepted and rejected output.
void expectJudgedAsTheDaemonCallsIt(const harness::Workspace& workspace, const std::string& validator) {
    workspace.write("testdata.in", "2 40\n");
    workspace.write("testdata.out", "42\n");
    for (const auto& [output, code, message] :
         {std::tuple{"42\n", 42, "ok\n"}, std::tuple{"41\n", 43, "WA Неверный ответ\n"}}) {
        fs::remove_all(workspace.path("feedback"));
        fs::create_directory(workspace.path("feedback"));
        workspace.write("program.out", output);
        const harness::ProcessResult run = harness::runProgram(
            "/bin/sh",
            {"-c", "ulimit -f 65536; exec \"$0\" testdata.in testdata.out feedback/ < program.out", validator + "/run"},
            std::nullopt, workspace.folder());
        EXPECT_EQ(run.exitCode, code) << run.errors;
        EXPECT_EQ(workspace.read("feedback/judgemessage.txt"), message);
    }
}

// The other way: the package installed into the judgehost's chroot, from
// which the build script takes the checker.
TEST(JudgeExamples, DomjudgeValidatorArchiveJudgesAsTheJudgeDaemonCallsIt) {
    harness::Workspace workspace;
    expectJudgedAsTheDaemonCallsIt(workspace, built(workspace, "domjudge/chk_int", "build"));
}

// The way the guide puts first: make-zip ships the static checker inside the
// compare executable, so its build, run in the chroot with the environment
// cleared, has nothing to fetch from the host.
TEST(JudgeExamples, DomjudgeZipHoldsTheCheckerAndBuildsWithNothingToFetch) {
    const harness::ProcessResult tools =
        harness::runProgram("/bin/sh", {"-c", "command -v zip && command -v unzip && command -v zipinfo"});
    if (tools.exitCode != 0) GTEST_SKIP() << "zip or unzip is not installed";
    harness::Workspace workspace;
    const std::string zip = workspace.path("compare.zip");
    const harness::ProcessResult made = harness::runProgram(
        "/usr/bin/env",
        {"ANSWER_CHECKERS_DIR=" + std::string(CHECKERS_BUILD_BIN_DIR), Judges + "/domjudge/make-zip", zip},
        std::nullopt, workspace.folder());
    ASSERT_EQ(made.exitCode, 0) << made.errors;

    // Three files, each executable, as DOMjudge keeps them when it unpacks the zip.
    const harness::ProcessResult listing = harness::runProgram("/bin/sh", {"-c", "zipinfo \"$0\"", zip});
    ASSERT_EQ(listing.exitCode, 0) << listing.errors;
    for (const char* name : {"build", "run", "chk_int"}) {
        EXPECT_TRUE(std::regex_search(listing.console, std::regex("\n-rwxr-xr-x .* " + std::string(name) + "\n")))
            << name << " in\n"
            << listing.console;
    }
    EXPECT_EQ(harness::runProgram("/bin/sh", {"-c", "unzip -Z1 \"$0\"", zip}).console, "build\nrun\nchk_int\n");

    const std::string executable = workspace.path("executable");
    fs::create_directory(executable);
    const harness::ProcessResult unpacked =
        harness::runProgram("/bin/sh", {"-c", "unzip -q \"$0\" -d \"$1\"", zip, executable});
    ASSERT_EQ(unpacked.exitCode, 0) << unpacked.errors;
    const std::string checker = fileText(std::string(CHECKERS_BUILD_BIN_DIR) + "/kattis/chk_int");
    EXPECT_EQ(fileText(executable + "/chk_int"), checker);

    // The build as the chroot runs it: the environment cleared but PATH, and
    // no package anywhere to copy from.
    const harness::ProcessResult build =
        harness::runProgram("/usr/bin/env", {"-i", "PATH=/usr/bin:/bin", "ANSWER_CHECKERS_DIR=/nonexistent", "./build"},
                            std::nullopt, executable);
    EXPECT_EQ(build.exitCode, 0) << build.errors;
    EXPECT_EQ(fileText(executable + "/chk_int"), checker);
    expectJudgedAsTheDaemonCallsIt(workspace, executable);
}

// DOMjudge's import of a package writes the validator's files as the web
// server's user and makes only build and run executable; the judgehost runs
// build as its unprivileged run user in a folder every user may write to.
// So the copied chk_int is -rw-r--r-- and someone else's: build must not
// need to change it.
TEST(JudgeExamples, ValidatorBuildsAsAUserWhoDoesNotOwnTheCopiedChecker) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to run build as the user nobody";
    if (!fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "setpriv (util-linux) is not installed";
    constexpr int Nobody = 65534;
    for (const char* example : {"kattis/sumint/output_validators/chk_int", "domjudge/chk_int"}) {
        SCOPED_TRACE(example);
        harness::Workspace workspace;
        fs::permissions(workspace.folder(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec |
                                                fs::perms::group_read | fs::perms::others_read);
        const fs::path folder = fs::path(workspace.folder()) / "build";
        fs::copy(Judges + "/" + example, folder, fs::copy_options::recursive);
        fs::remove(folder / "chk_int");
        fs::remove(folder / "checker");
        fs::copy_file(std::string(CHECKERS_BUILD_BIN_DIR) + "/kattis/chk_int", folder / "chk_int");
        fs::permissions(folder / "chk_int", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                                fs::perms::others_read);
        fs::permissions(folder, fs::perms::all);
        for (const char* script : {"build", "run"})
            fs::permissions(folder / script, fs::perms::all & ~fs::perms::group_write & ~fs::perms::others_write);

        const harness::ProcessResult build =
            harness::runProgram("/usr/bin/setpriv",
                                {"--reuid=" + std::to_string(Nobody), "--regid=" + std::to_string(Nobody),
                                 "--clear-groups", "/usr/bin/env", "-i", "PATH=/usr/bin:/bin", "./build"},
                                std::nullopt, folder.string());
        ASSERT_EQ(build.exitCode, 0) << build.errors;
        struct stat made {};
        ASSERT_EQ(stat((folder / "checker").c_str(), &made), 0);
        EXPECT_EQ(made.st_uid, static_cast<uid_t>(Nobody));
        EXPECT_EQ(made.st_mode & 0777, 0755u);
        EXPECT_EQ(fileText(folder / "checker"), fileText(folder / "chk_int"));
        expectJudgedAsTheDaemonCallsIt(workspace, folder.string());
    }
}

TEST(JudgeExamples, CmsTaskJudgesEveryTestcaseWithItsChecker) {
    harness::Workspace workspace;
    const std::string task = built(workspace, "cms/sumint", "check/build");
    for (int testcase = 0; testcase < 2; ++testcase) {
        const std::string number = std::to_string(testcase);
        const std::string answer = fileText(task + "/output/output" + number + ".txt");
        for (const bool accepted : {true, false}) {
            SCOPED_TRACE("testcase " + number + (accepted ? " accepted" : " rejected"));
            // The checker sandbox holds the checker, input.txt, correct_output.txt and the output.
            workspace.write("input.txt", fileText(task + "/input/input" + number + ".txt"));
            workspace.write("correct_output.txt", answer);
            workspace.write("output.txt", accepted ? answer : wrongOutput(answer));
            const harness::ProcessResult run =
                harness::runProgram(task + "/check/checker", {"input.txt", "correct_output.txt", "output.txt"},
                                    "./checker", workspace.folder());
            EXPECT_EQ(run.exitCode, 0) << run.errors;
            EXPECT_EQ(run.console, accepted ? "1.0\n" : "0.0\n");
            EXPECT_EQ(run.errors, accepted ? "translate:success\n" : "translate:wrong\n");
        }
    }
}

TEST(JudgeExamples, EjudgeProblemRunsItsCheckCommandOnEveryTest) {
    const std::string config = fileText(Judges + "/ejudge/sumint/problem.cfg");
    std::smatch command;
    ASSERT_TRUE(std::regex_search(config, command, std::regex("check_cmd = \"/usr/libexec/answer-checkers/(.*)\"")));
    const std::string checker = std::string(CHECKERS_BUILD_BIN_DIR) + "/" + command[1].str();
    harness::Workspace workspace;
    for (const char* test : {"001", "002"}) {
        const std::string input = Judges + "/ejudge/sumint/tests/" + test + ".dat";
        const std::string answer = Judges + "/ejudge/sumint/tests/" + test + ".ans";
        for (const bool accepted : {true, false}) {
            SCOPED_TRACE(std::string(test) + (accepted ? " accepted" : " rejected"));
            const std::string output =
                workspace.write("output", accepted ? fileText(answer) : wrongOutput(fileText(answer)));
            const harness::ProcessResult run =
                harness::runProgram(checker, {input, output, answer}, std::nullopt, workspace.folder());
            EXPECT_EQ(run.exitCode, accepted ? 0 : 5) << run.errors;
            EXPECT_EQ(run.errors, accepted ? "ok\n" : "WA Неверный ответ\n");
        }
    }
}

}  // namespace
