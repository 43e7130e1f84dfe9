// The report of a batch: the table for people, JSON for programs and JUnit
// XML for CI systems, all of the same rows.
#pragma once

#include <array>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "checker_tests.h"
#include "expectation.h"
#include "judge_test.h"
#include "submissions.h"
#include "test_folder.h"

namespace batchjudge {

struct Batch {
    std::string checker;
    std::string testsFolder;
    Layout layout = Layout::Package;
    Mode mode = Mode::Outputs;
    std::vector<TestCase> tests;
    std::vector<TestResult> results;  // one per test, in the same order
    std::vector<std::string> extraOutputs;
    // The entries of the folders given that were left out, with the reason.
    std::vector<std::string> notRun;
    double wallSeconds = 0;
    std::string expected;  // the --expect text; empty: none
    ExpectationCheck expectation;
    Protocol protocol = Protocol::Own;
    // With a solution: its words, its limits and where its files are kept.
    std::vector<std::string> command;
    ProcessLimits limits;
    double checkerLimit = 10;
    std::string keepFolder;
    std::time_t started = 0;
    // Stopped by a signal: tests and results hold only the tests that
    // finished, of plannedTests.
    bool interrupted = false;
    std::size_t plannedTests = 0;
    // Of a submission: its name and the folder's expectation.
    std::string submission;
    Expected expectedFolder = Expected::Accepted;
    // Of a submission of a language: the language's name, and whether it
    // compiled; one that did not ran on no test, and the compiler's output
    // says why.
    std::string language;
    bool compileError = false;
    std::string compilerMessage;
    // The time-limit rule: the runs had the time limit with the safety
    // margin (marginSeconds), and results holds their verdicts at the time
    // limit (limits.cpuSeconds); marginVerdicts those of the runs. Empty:
    // no margin.
    double marginSeconds = 0;
    std::vector<Verdict> marginVerdicts;
};

// The runs of every submission of a package.
struct SubmissionsRun {
    std::string folder;
    std::vector<Batch> runs;  // one per submission that ran, in order
    std::vector<std::string> notRun;
    // How the time limit came to be ("the slowest accepted run, 0.1 s, times
    // 5, rounded up to 1 s; with the safety margin 2 s"); empty: given.
    std::string timeLimitRule;
    double compileSeconds = 0;  // the wall-clock time from the first compile's start to the last one's end
    std::size_t compiled = 0;   // programs compiled
    std::size_t cached = 0;     // programs taken from the build cache
    std::vector<CheckerTestResult> checkerTests;
    std::size_t plannedSubmissions = 0;
    bool interrupted = false;
    double wallSeconds = 0;
};

// The verdicts of a batch's results, in test order.
std::vector<Verdict> verdictsOf(const Batch& batch);

// The verdicts in the order the totals give them; partial credits of any
// n count together.
constexpr std::array<Verdict, 8> TallyOrder = {Verdict::Accepted,      Verdict::WrongAnswer, Verdict::PresentationError,
                                               Verdict::PartialCredit, Verdict::Fail,        Verdict::TimeLimit,
                                               Verdict::MemoryLimit,   Verdict::RuntimeError};
using Tally = std::array<std::size_t, TallyOrder.size()>;
std::size_t tallyIndex(Verdict verdict);
// "3 AC, 1 WA": the counts that are not 0.
std::string tallyText(const Tally& tally);

// "1 test", "3 tests".
std::string testsText(std::size_t count);
// "3 tests, 2 AC, 1 WA"; "0 tests" when none finished.
std::string totalsText(std::size_t tests, const Tally& tally);

// Whether a submission's run met its folder's promise (by the time-limit
// rule when its runs had a safety margin). An interrupted run meets none:
// the tests it did not get to might have broken it; nor does one that did
// not compile.
SubmissionCheck submissionCheckOf(const Batch& batch);

// Seconds to the millisecond, "0.125"; empty for a time not measured
// (negative).
std::string secondsText(double seconds);

std::string tableText(const Batch& batch);
std::string jsonText(const Batch& batch);
std::string junitText(const Batch& batch);

// A row per submission, then the table of each that missed its expectation.
std::string tableText(const SubmissionsRun& run);
// One suite per submission, named by it.
std::string jsonText(const SubmissionsRun& run);
std::string junitText(const SubmissionsRun& run);

}  // namespace batchjudge
