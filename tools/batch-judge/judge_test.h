// Judging one test: running the solution when there is one, then the
// checker with a result file, each inside the test's own scratch folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "outcome.h"
#include "process_run.h"
#include "protocol.h"
#include "test_folder.h"
#include "test_view.h"

namespace batchjudge {

enum class Mode {
    Outputs,  // one contestant output per test in a folder: NAME.out
    Run,      // a solution run on each test
    Answers,  // each test's own answer judged as the output
};

struct Settings {
    std::string checker;  // a path
    Protocol protocol = Protocol::Own;
    Mode mode = Mode::Outputs;
    std::string outputsFolder;
    // The solution's words, the first a path to run.
    std::vector<std::string> solution;
    // The files the solution reads and writes in its working folder; empty:
    // standard input and standard output.
    std::string inputName;
    std::string outputName;
    ProcessLimits solutionLimits;
    double checkerSeconds = 10;
    // With a solution: where each test's output and standard error are
    // kept, as TEST.out and TEST.err; empty: nowhere. keepRoot is the
    // folder given, open, and keepBelow the path beneath it of this
    // batch's files ("accepted/sum.py"; empty: the folder itself).
    std::string keepFolder;
    int keepRoot = -1;
    std::string keepBelow;
    // The real paths of the folders given (tests, outputs): a test's file
    // that resolves outside all of them is refused.
    std::vector<std::string> allowedFolders;
    // For the HTML report: keep a view of every test (TestResult::view),
    // described by this program when it is not empty.
    bool viewing = false;
    std::string describer;
};

// The largest output a solution may write.
constexpr std::uint64_t SolutionOutputLimit = std::uint64_t{1} << 30;

struct TestResult {
    Outcome outcome;
    double checkerSeconds = -1;   // CPU time; below 0 when it did not run
    double solutionSeconds = -1;  // CPU time; below 0 when no solution ran
    double checkerWallSeconds = -1;
    double solutionWallSeconds = -1;
    // A TL of the wall-clock limit, not of the processor time.
    bool overWallClock = false;
    // The last line of the solution's standard error, for a run that failed.
    std::string errorLine;
    // The kept files' paths; empty when not kept.
    std::string keptOutput;
    std::string keptError;
    // A run of the solution or the checker was ended by a stop request.
    bool interrupted = false;
    // Why the test could not be judged by no fault of the checker nor of
    // the solution's output: the machine failed batch-judge's own files,
    // or the solution could not be started. The verdict is then FAIL.
    std::string setupFault;
    std::optional<TestView> view;  // when Settings::viewing
};

// The comment of a run over its processor time limit.
std::string cpuTimeOverText(double limit);

// Where the output folder keeps a test's output.
std::string outputPathOf(const Settings& settings, const TestCase& test);

// Judges the test; scratch is a folder for this test alone, made here and
// removed again (should that fail, the batch's own removal takes it).
TestResult judgeTest(const Settings& settings, const TestCase& test, const std::string& scratch);

}  // namespace batchjudge
