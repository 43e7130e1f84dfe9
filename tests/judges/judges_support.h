// How each judging system calls a checker, and what it must then find:
// the runner and the expectations shared by the tests of the front ends.
#pragma once

#include <string>
#include <vector>

#include "checkbase/verdicts.h"
#include "harness.h"

namespace judges {

// DOMjudge speaks the Kattis protocol; it is its own row because it calls
// the validator differently (relative names, a file-size limit).
enum class System { Kattis, DomJudge, Cms, Ejudge };
inline constexpr System allSystems[] = {System::Kattis, System::DomJudge, System::Cms, System::Ejudge};
// The folders of build/bin/ that hold the checkers built for the systems.
inline const char* const buildFolders[] = {"kattis", "cms", "ejudge"};

const char* systemName(System system);
// The built checker a system runs, below build/bin/.
std::string checkerFor(System system, const std::string& checker);

using Kind = checkbase::VerdictKind;

// A verdict as the checker settles it, its texts in UTF-8.
struct Outcome {
    Kind kind;
    std::string description;
    std::string comment;
};

struct TestFiles {
    std::string input;
    std::string answer;
    std::string output;
};

// A call as the system makes it, inside the workspace.
struct Call {
    std::vector<std::string> arguments;
    std::string inputName;  // as the checker is given them
    std::string answerName;
    std::string feedbackFolder;  // Kattis and DOMjudge: relative to the workspace
    std::string standardInput;   // a file of the workspace, or empty
    std::string argv0;
};

// Writes the files where the system keeps them and makes its call.
Call place(System system, const harness::Workspace& workspace, const TestFiles& files);

// Runs the program (a checker built for the system) as the system does
// (DOMjudge: through a shell, under `ulimit -f`, with standard input
// redirected there).
harness::ProcessResult runAsSystem(System system, const std::string& program, const harness::Workspace& workspace,
                                   const Call& call);

// Expects, byte for byte, what the system reads for the outcome: exit code,
// standard output, standard error and the feedback folder's files.
void expectReported(System system, const harness::Workspace& workspace, const Call& call,
                    const harness::ProcessResult& run, const Outcome& expected);

// The feedback folder's files and their bytes.
std::vector<std::pair<std::string, std::string>> feedbackFiles(const std::string& folder);

using FeedbackFiles = std::vector<std::pair<std::string, std::string>>;

// Everything a judging system can read of a run.
struct Report {
    int exitCode = -1;
    std::string console;     // standard output
    std::string errors;      // standard error
    FeedbackFiles feedback;  // Kattis and DOMjudge
};

// What the system reads for the outcome of a checker of the current
// dialect (the legacy one differs only in its texts, which the outcome
// holds).
Report reportOf(System system, const Outcome& expected);

// ---- The four builds --------------------------------------------------------

// The library's own protocol and the three front ends (DOMjudge runs the
// Kattis build).
enum class Build { Own, Kattis, Cms, Ejudge };
inline constexpr Build allBuilds[] = {Build::Own, Build::Kattis, Build::Cms, Build::Ejudge};

const char* buildName(Build build);
// The built program.
std::string checkerOf(Build build, const std::string& checker);

// A build's call on the files "in", "out" and "ans" of a workspace, by
// relative names: the own protocol with "result.txt" when `resultFile`;
// Kattis with "out" as standard input and the feedback folder "fb", which
// this makes.
struct BuildCall {
    std::vector<std::string> arguments;
    std::string standardInput;  // a full path
};
BuildCall buildCall(Build build, const harness::Workspace& workspace, bool resultFile = false);

// What the build reports for the outcome, with no result file named; the
// own protocol's exit code is `ownCode`, the verdict's code in the dialect
// of the checker (a fail: 5, or 4 in the legacy dialect).
Report reportOf(Build build, const Outcome& expected, int ownCode);

// Expects the run's report to be `expected`; standard output or error is
// compared only where the run kept it (`console`, `errors`).
void expectReport(const harness::ProcessResult& run, const std::string& feedbackFolder, const Report& expected,
                  bool console = true, bool errors = true);

}  // namespace judges
