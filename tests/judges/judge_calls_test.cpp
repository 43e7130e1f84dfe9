// The ways a judging system may call a checker that the example table does
// not: paths of any length, standard input as a pipe, feedback folders with
// something already in them, validator flags, and command lines that are
// not the system's.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "deep_folders.h"
#include "harness.h"
#include "judges_support.h"

namespace {

const std::string Accepted = "ok\n";

using harness::makeDeepFolder;
using harness::writeAt;

std::string readAt(int folder, const char* name) {
    int fd = openat(folder, name, O_RDONLY);
    if (fd < 0) return "<missing>";
    std::string bytes;
    char block[4096];
    for (ssize_t got; (got = read(fd, block, sizeof block)) > 0;) bytes.append(block, static_cast<std::size_t>(got));
    close(fd);
    return bytes;
}

harness::ProcessResult runFrontEnd(judges::System system, const std::vector<std::string>& arguments,
                                   const harness::Workspace& workspace, const std::string& input = "/dev/null") {
    return harness::runProgram(judges::checkerFor(system, "chk_int"), arguments, std::nullopt, workspace.folder(),
                               input);
}

// Kattis and DOMjudge: the package may lie below a path of any length, and
// ".." inside it means what it always does.
TEST(LongPaths, KattisJudgesFilesBelowAPathLongerThanTheKernelTakes) {
    harness::Workspace workspace;
    int folder = -1;
    const std::string deep = makeDeepFolder(workspace, 4200, folder);
    ASSERT_GT(deep.size(), 4096u);
    writeAt(folder, "1.in", "");
    writeAt(folder, "1.ans", "42\n");
    ASSERT_EQ(mkdirat(folder, "feedback", 0777), 0);
    ASSERT_EQ(mkdirat(folder, "x", 0777), 0);
    workspace.write("team_output", "42\n");
    const std::string via = deep + "/x/../";
    const harness::ProcessResult run =
        runFrontEnd(judges::System::Kattis, {via + "1.in", via + "1.ans", via + "feedback"}, workspace,
                    workspace.path("team_output"));
    EXPECT_EQ(run.exitCode, 42) << run.errors;
    int feedback = openat(folder, "feedback", O_RDONLY | O_DIRECTORY);
    EXPECT_EQ(readAt(feedback, "judgemessage.txt"), Accepted);
    close(feedback);
    close(folder);
}

// CMS and ejudge: every file by a path longer than 255 bytes.
TEST(LongPaths, CmsAndEjudgeJudgeFilesBelowAPathLongerThan255Bytes) {
    harness::Workspace workspace;
    int folder = -1;
    const std::string deep = workspace.folder() + "/" + makeDeepFolder(workspace, 300, folder);
    writeAt(folder, "in", "");
    writeAt(folder, "ans", "42\n");
    writeAt(folder, "out", "42\n");
    close(folder);
    const harness::ProcessResult cms =
        runFrontEnd(judges::System::Cms, {deep + "/in", deep + "/ans", deep + "/out"}, workspace);
    EXPECT_EQ(cms.exitCode, 0) << cms.errors;
    EXPECT_EQ(cms.console, "1.0\n");
    const harness::ProcessResult ejudge =
        runFrontEnd(judges::System::Ejudge, {deep + "/in", deep + "/out", deep + "/ans"}, workspace);
    EXPECT_EQ(ejudge.exitCode, 0) << ejudge.errors;
}

// A long name appears in a comment cut at 255 bytes; the file itself is read whole.
TEST(LongPaths, ALongNameIsCutOnlyInTheComment) {
    harness::Workspace workspace;
    int folder = -1;
    const std::string deep = workspace.folder() + "/" + makeDeepFolder(workspace, 300, folder);
    writeAt(folder, "ans", "x\n");
    close(folder);
    workspace.write("in", "");
    workspace.write("out", "42\n");
    const harness::ProcessResult run =
        runFrontEnd(judges::System::Ejudge, {workspace.path("in"), workspace.path("out"), deep + "/ans"}, workspace);
    const std::string comment =
        (harness::cp866("ОШИБКА Вместо \"x\" ожидалось целое число (") + deep).substr(0, 7 + 255);
    EXPECT_EQ(run.exitCode, 6);
    EXPECT_EQ(run.errors, harness::utf8(comment) + "\n");
}

// The contestant's output through a pipe, as a judge that streams it gives it.
TEST(StandardInput, KattisReadsTheOutputFromAPipe) {
    harness::Workspace workspace;
    workspace.write("in", "");
    workspace.write("ans", "42\n");
    workspace.write("out", "  42 \n\n");
    workspace.write("wrong", "41\n");
    mkdir(workspace.path("fb").c_str(), 0777);
    for (const auto& [output, code] : {std::pair{"out", 42}, std::pair{"wrong", 43}}) {
        const std::string script = std::string("cat ") + output + " | exec \"$0\" in ans fb";
        const harness::ProcessResult run =
            harness::runProgram("/bin/sh", {"-c", script, judges::checkerFor(judges::System::Kattis, "chk_int")},
                                std::nullopt, workspace.folder());
        EXPECT_EQ(run.exitCode, code) << output << run.errors;
    }
}

// Standard input that cannot be read is the judging system's fault: a judge
// error, never a verdict on the contestant.
TEST(StandardInput, KattisTakesAFolderAsStandardInputForAJudgeError) {
    harness::Workspace workspace;
    workspace.write("in", "");
    workspace.write("ans", "42\n");
    mkdir(workspace.path("fb").c_str(), 0777);
    const harness::ProcessResult run =
        runFrontEnd(judges::System::Kattis, {"in", "ans", "fb"}, workspace, workspace.folder());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors, "ОШИБКА Ошибка открытия файла stdin\n");
    EXPECT_EQ(judges::feedbackFiles(workspace.path("fb")),
              (std::vector<std::pair<std::string, std::string>>{
                  {"judgeerror.txt", "Ошибка открытия файла stdin\n"},
                  {"judgemessage.txt", "ОШИБКА\nОшибка открытия файла stdin\n"}}));
}

// After a judge error DOMjudge logs the compare output it gathered
// (judgemessage.txt, then judgeerror.txt, then standard error, each after a
// heading of its own), and the jury is shown only the last lines of that log:
// the last line must say both that the checker failed and why.
TEST(JudgeError, DomjudgeLogsTheVerdictAndTheReasonOnTheLastLine) {
    harness::Workspace workspace;
    workspace.write("testdata.in", "");
    workspace.write("testdata.out", "");
    workspace.write("program.out", "42\n");
    mkdir(workspace.path("feedback").c_str(), 0777);
    const harness::ProcessResult run =
        runFrontEnd(judges::System::DomJudge, {"testdata.in", "testdata.out", "feedback/"}, workspace,
                    workspace.path("program.out"));
    EXPECT_EQ(run.exitCode, 1);
    const std::string compareOutput = *workspace.read("feedback/judgemessage.txt") +
                                      "\n---------- output validator (error) messages ----------\n" +
                                      *workspace.read("feedback/judgeerror.txt") +
                                      "\n---------- output validator (stderr) messages ----------\n" + run.errors;
    const std::string lastLine = "ОШИБКА Неожиданный конец файла, ожидалось целое число (testdata.out)\n";
    ASSERT_GE(compareOutput.size(), lastLine.size());
    EXPECT_EQ(compareOutput.substr(compareOutput.size() - lastLine.size()), lastLine) << compareOutput;
    EXPECT_EQ(compareOutput.substr(0, compareOutput.size() - lastLine.size()).back(), '\n');
}

// judgemessage.txt is made fresh: a symbolic link planted in its place is
// replaced, never written through, and a judge error of an earlier run
// does not stay.
TEST(FeedbackFolder, KattisNeverWritesThroughWhatIsAlreadyThere) {
    harness::Workspace workspace;
    workspace.write("in", "");
    workspace.write("ans", "42\n");
    workspace.write("out", "42\n");
    workspace.write("victim", "keep");
    mkdir(workspace.path("fb").c_str(), 0777);
    ASSERT_EQ(symlink(workspace.path("victim").c_str(), workspace.path("fb/judgemessage.txt").c_str()), 0);
    workspace.write("fb/judgeerror.txt", "stale\n");
    const harness::ProcessResult run =
        runFrontEnd(judges::System::Kattis, {"in", "ans", "fb"}, workspace, workspace.path("out"));
    EXPECT_EQ(run.exitCode, 42) << run.errors;
    EXPECT_EQ(workspace.read("victim"), "keep");
    struct stat status;
    ASSERT_EQ(lstat(workspace.path("fb/judgemessage.txt").c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(judges::feedbackFiles(workspace.path("fb")),
              (std::vector<std::pair<std::string, std::string>>{{"judgemessage.txt", Accepted}}));
}

TEST(FeedbackFolder, KattisReportsAFolderItCannotWriteAsAJudgeError) {
    harness::Workspace workspace;
    workspace.write("in", "");
    workspace.write("ans", "42\n");
    workspace.write("out", "42\n");
    const harness::ProcessResult run =
        runFrontEnd(judges::System::Kattis, {"in", "ans", "missing"}, workspace, workspace.path("out"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors, "Невозможно записать judgemessage.txt в папку missing\n");
}

// Kattis validator_flags and DOMjudge compare arguments follow feedback_dir;
// ejudge may add a test information file. They change nothing.
TEST(ExtraArguments, AreAcceptedAndIgnored) {
    harness::Workspace workspace;
    workspace.write("in", "");
    workspace.write("ans", "42\n");
    workspace.write("out", "42\n");
    mkdir(workspace.path("fb").c_str(), 0777);
    const harness::ProcessResult kattis =
        runFrontEnd(judges::System::Kattis, {"in", "ans", "fb", "float_tolerance", "1e-6", "case_sensitive"}, workspace,
                    workspace.path("out"));
    EXPECT_EQ(kattis.exitCode, 42) << kattis.errors;
    EXPECT_EQ(workspace.read("fb/judgemessage.txt"), Accepted);
    const harness::ProcessResult ejudge =
        runFrontEnd(judges::System::Ejudge, {"in", "out", "ans", "001.inf"}, workspace);
    EXPECT_EQ(ejudge.exitCode, 0) << ejudge.errors;
    EXPECT_EQ(ejudge.errors, Accepted);
}

// A command line that is not the system's is a fail with the usage, in the
// system's own form of a fail.
struct UsageCase {
    const char* name;
    judges::System system;
    std::vector<std::string> arguments;
    int exitCode;
    std::string errors;
};

TEST(CommandLine, OneThatIsNotTheSystemsIsAFailWithTheUsage) {
    const std::string sentence = "Тестирующая программа должна вызываться со следующими параметрами: chk_int";
    const std::vector<UsageCase> cases = {
        {"kattis without feedback_dir",
         judges::System::Kattis,
         {"in", "ans"},
         1,
         "ОШИБКА " + sentence + " <input file> <answer file> <feedback dir> [<arguments>...] < <output file>\n"},
        {"cms with a fourth argument",
         judges::System::Cms,
         {"in", "ans", "out", "more"},
         1,
         "ОШИБКА " + sentence + " <input file> <answer file> <output file>\n"},
        {"ejudge without the answer",
         judges::System::Ejudge,
         {"in", "out"},
         6,
         "ОШИБКА " + sentence + " <input file> <output file> <answer file> [<arguments>...]\n"},
    };
    for (const UsageCase& row : cases) {
        SCOPED_TRACE(row.name);
        harness::Workspace workspace;
        const harness::ProcessResult run = runFrontEnd(row.system, row.arguments, workspace);
        EXPECT_EQ(run.exitCode, row.exitCode);
        EXPECT_EQ(run.console, "");
        EXPECT_EQ(run.errors, row.errors);
    }
}

}  // namespace
