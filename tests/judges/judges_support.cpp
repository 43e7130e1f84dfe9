#include "judges_support.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace judges {

namespace {

std::string kattisMessage(const Outcome& expected) {
    std::string message = expected.description + "\n";
    if (!expected.comment.empty()) message += expected.comment + "\n";
    return message;
}

std::string oneLine(const Outcome& expected) {
    return expected.comment.empty() ? expected.description : expected.description + " " + expected.comment;
}

}  // namespace

Report reportOf(System system, const Outcome& expected) {
    const bool fail = expected.kind == Kind::Fail;
    Report report;
    switch (system) {
        case System::Kattis:
        case System::DomJudge:
            report.exitCode = fail ? 1 : expected.kind == Kind::Accepted ? 42 : 43;
            report.errors = fail ? oneLine(expected) + "\n" : "";
            report.feedback = {{"judgemessage.txt", kattisMessage(expected)}};
            if (fail) report.feedback.insert(report.feedback.begin(), {"judgeerror.txt", expected.comment + "\n"});
            break;
        case System::Cms:
            report.errors = oneLine(expected) + "\n";
            if (fail) {
                report.exitCode = 1;
                break;
            }
            if (expected.comment.empty() && expected.kind == Kind::Accepted) report.errors = "translate:success\n";
            if (expected.comment.empty() && expected.kind == Kind::WrongAnswer) report.errors = "translate:wrong\n";
            report.exitCode = 0;
            report.console = expected.kind == Kind::Accepted ? "1.0\n" : "0.0\n";
            break;
        case System::Ejudge:
            report.exitCode = 6;
            if (expected.kind == Kind::Accepted) report.exitCode = 0;
            if (expected.kind == Kind::PresentationError) report.exitCode = 4;
            if (expected.kind == Kind::WrongAnswer) report.exitCode = 5;
            // ejudge takes no code for partial credit from a checker: it is a wrong answer.
            if (expected.kind == Kind::PartialCredit) report.exitCode = 5;
            report.errors = oneLine(expected) + "\n";
            break;
    }
    return report;
}

namespace {

void expectSystemReport(System system, const harness::Workspace& workspace, const Call& call,
                        const harness::ProcessResult& run, const Outcome& expected) {
    const Report report = reportOf(system, expected);
    const bool kattis = system == System::Kattis || system == System::DomJudge;
    expectReport(run, kattis ? workspace.path(call.feedbackFolder) : std::string(), report);
}

}  // namespace

const char* systemName(System system) {
    switch (system) {
        case System::Kattis: return "kattis";
        case System::DomJudge: return "domjudge";
        case System::Cms: return "cms";
        case System::Ejudge: return "ejudge";
    }
    return "";
}

std::string checkerFor(System system, const std::string& checker) {
    const char* folder = system == System::DomJudge ? "kattis" : systemName(system);
    return harness::checkerPath(std::string(folder) + "/" + checker);
}

Call place(System system, const harness::Workspace& workspace, const TestFiles& files) {
    Call call;
    switch (system) {
        case System::Kattis:
            // problemtools: absolute paths into data/, a fresh feedback folder.
            call.inputName = workspace.write("1.in", files.input);
            call.answerName = workspace.write("1.ans", files.answer);
            call.feedbackFolder = "feedback";
            call.standardInput = "team_output";
            workspace.write(call.standardInput, files.output);
            call.arguments = {call.inputName, call.answerName, workspace.path(call.feedbackFolder)};
            break;
        case System::DomJudge:
            // The judge daemon: `run testdata.in testdata.out feedback/ < program.out`.
            call.inputName = "testdata.in";
            call.answerName = "testdata.out";
            workspace.write(call.inputName, files.input);
            workspace.write(call.answerName, files.answer);
            call.feedbackFolder = "feedback";
            call.standardInput = "program.out";
            workspace.write(call.standardInput, files.output);
            call.arguments = {call.inputName, call.answerName, "feedback/"};
            break;
        case System::Cms:
            // The checker sandbox: `./checker input.txt correct_output.txt output`.
            call.inputName = "input.txt";
            call.answerName = "correct_output.txt";
            workspace.write(call.inputName, files.input);
            workspace.write(call.answerName, files.answer);
            workspace.write("output.txt", files.output);
            call.arguments = {call.inputName, call.answerName, "output.txt"};
            call.argv0 = "./checker";
            break;
        case System::Ejudge:
            // check_cmd with the test, the program's output and the correct answer.
            call.inputName = workspace.write("001.dat", files.input);
            call.answerName = workspace.write("001.ans", files.answer);
            call.arguments = {call.inputName, workspace.write("output", files.output), call.answerName};
            break;
    }
    if (!call.feedbackFolder.empty()) mkdir(workspace.path(call.feedbackFolder).c_str(), 0777);
    return call;
}

harness::ProcessResult runAsSystem(System system, const std::string& program, const harness::Workspace& workspace,
                                   const Call& call) {
    if (system == System::DomJudge) {
        std::string script = "ulimit -f 65536; exec \"$0\"";
        for (std::size_t i = 0; i < call.arguments.size(); ++i) script += " \"$" + std::to_string(i + 1) + "\"";
        script += " < " + call.standardInput;
        std::vector<std::string> arguments = {"-c", script, program};
        arguments.insert(arguments.end(), call.arguments.begin(), call.arguments.end());
        return harness::runProgram("/bin/sh", arguments, std::nullopt, workspace.folder());
    }
    const std::string input = call.standardInput.empty() ? "/dev/null" : workspace.path(call.standardInput);
    const std::optional<std::string> argv0 = call.argv0.empty() ? std::nullopt : std::optional(call.argv0);
    return harness::runProgram(program, call.arguments, argv0, workspace.folder(), input);
}

void expectReported(System system, const harness::Workspace& workspace, const Call& call,
                    const harness::ProcessResult& run, const Outcome& expected) {
    expectSystemReport(system, workspace, call, run, expected);
}

std::vector<std::pair<std::string, std::string>> feedbackFiles(const std::string& folder) {
    std::vector<std::pair<std::string, std::string>> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::ifstream file(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        files.emplace_back(entry.path().filename().string(), bytes.str());
    }
    std::sort(files.begin(), files.end());
    return files;
}

const char* buildName(Build build) {
    switch (build) {
        case Build::Own: return "own";
        case Build::Kattis: return "kattis";
        case Build::Cms: return "cms";
        case Build::Ejudge: return "ejudge";
    }
    return "";
}

std::string checkerOf(Build build, const std::string& checker) {
    if (build == Build::Own) return harness::checkerPath(checker);
    return harness::checkerPath(std::string(buildName(build)) + "/" + checker);
}

BuildCall buildCall(Build build, const harness::Workspace& workspace, bool resultFile) {
    BuildCall call;
    call.standardInput = "/dev/null";
    switch (build) {
        case Build::Own:
            call.arguments = {"in", "out", "ans"};
            if (resultFile) call.arguments.emplace_back("result.txt");
            break;
        case Build::Kattis:
            call.arguments = {"in", "ans", "fb"};
            call.standardInput = workspace.path("out");
            mkdir(workspace.path("fb").c_str(), 0777);
            break;
        case Build::Cms: call.arguments = {"in", "ans", "out"}; break;
        case Build::Ejudge: call.arguments = {"in", "out", "ans"}; break;
    }
    return call;
}

Report reportOf(Build build, const Outcome& expected, int ownCode) {
    switch (build) {
        case Build::Own: {
            Report report;
            report.exitCode = ownCode;
            report.console = harness::cp866(expected.description) + " " + harness::cp866(expected.comment) + " \r\n";
            return report;
        }
        case Build::Kattis: return reportOf(System::Kattis, expected);
        case Build::Cms: return reportOf(System::Cms, expected);
        case Build::Ejudge: break;
    }
    return reportOf(System::Ejudge, expected);
}

void expectReport(const harness::ProcessResult& run, const std::string& feedbackFolder, const Report& expected,
                  bool console, bool errors) {
    EXPECT_EQ(run.exitCode, expected.exitCode) << run.errors;
    if (console) {
        EXPECT_EQ(run.console, expected.console);
    }
    if (errors) {
        EXPECT_EQ(run.errors, expected.errors);
    }
    if (!feedbackFolder.empty()) {
        EXPECT_EQ(feedbackFiles(feedbackFolder), expected.feedback);
    }
}

}  // namespace judges
