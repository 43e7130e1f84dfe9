// What the HTML report shows of one test beside its verdict: the heads of
// the test's input, the contestant's output and the jury's answer, the tail
// of the solution's standard error and what the describing build of the
// checker reported (its JSON, read by html_report.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace batchjudge {

// The bytes kept of a file: its first (or last) bytes, and its whole size.
struct FileGlimpse {
    bool read = false;  // false: the file could not be opened
    std::string bytes;
    std::uint64_t size = 0;
};

// How much of each file a page keeps: enough to see the answer's form, so
// that a page of 1000 tests stays a few megabytes.
constexpr std::size_t HeadBytes = 1536;
constexpr std::size_t ErrorTailBytes = 1024;
// The describing build's JSON is cut here (its lists hold 2000 items at most).
constexpr std::size_t DescriptionLimit = std::size_t{4} << 20;

// A page keeps its size and its run time whatever the number of tests: it
// shows (and the describing build describes) this many rejected tests and
// this many accepted ones at most; every test has its row in the tables.
constexpr std::size_t ShownRejectedTests = 200;
constexpr std::size_t ShownAcceptedTests = 100;

struct TestView {
    FileGlimpse input;
    FileGlimpse output;
    FileGlimpse answer;
    FileGlimpse errors;           // the tail; not read when no solution ran
    std::string description;      // a JSON object; empty: not described
    std::string describeProblem;  // why the describing build did not run to its end
    // What was wrong with what it wrote, as programJsonFault says it.
    std::string descriptionFault;
    // Not described by choice: past the page's counts of tests shown.
    bool notDescribed = false;
};

// Why a test that was to be described was not: "it wrote ...", or the
// problem of the run; empty when it was described.
std::string undescribedReason(const TestView& view);

FileGlimpse headOf(const std::string& path, std::size_t limit);
FileGlimpse tailOf(const std::string& path, std::size_t limit);

// Whether one more test of the kind is described, within the page's
// counts above; safe to call from every judging thread.
bool claimDescribing(bool accepted);

// Runs the describing build on the checker's three arguments under the
// checker's limits and keeps its standard output, or says why not.
void describeRun(const std::string& describer, const std::vector<std::string>& arguments, double seconds,
                 TestView& view);

}  // namespace batchjudge
