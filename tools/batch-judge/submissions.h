// The submissions of a problem package: every program under DIR/<folder>/,
// where the folder names what the program must get:
//
//   accepted             AC on every test
//   wrong_answer         WA (or PE) on at least one test
//   presentation_error   PE on at least one test
//   time_limit_exceeded  TL on at least one test
//   run_time_error       RE (or ML) on at least one test
//
// so a program of the last four is never accepted as a whole, while it may
// pass some tests (the samples, the small ones), as judging systems see it.
// A FAIL on any test meets no expectation: the checker or the jury's data
// is at fault, not the program. A program is an executable file or a script
// whose first line is "#!interpreter [argument]"; nothing is compiled.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "outcome.h"
#include "test_folder.h"

namespace batchjudge {

enum class Expected { Accepted, WrongAnswer, PresentationError, TimeLimit, RuntimeError };

// The folder's name: "accepted", "wrong_answer", ...
std::string_view expectedFolder(Expected expected);

struct Submission {
    std::string name;  // "accepted/sum.py": the folder and the file
    Expected expected = Expected::Accepted;
    std::vector<std::string> command;  // the program's path first, or the interpreter's
};

struct SubmissionFolder {
    std::vector<Submission> submissions;  // by folder, then in natural order
    std::vector<std::string> notRun;      // "accepted/sum.cpp (not executable, no #! line)"
    std::string problem;                  // why the folder could not be read; empty when it could
};

// The walk's refusals (links it did not follow) come into notRun too.
SubmissionFolder findSubmissions(const std::string& folder, FolderWalk& walk);

// Whether one test's verdict breaks the expectation by itself: a verdict
// but AC for accepted, and a FAIL for every folder.
bool breaksExpectation(Expected expected, Verdict verdict);

// Whether the verdict is the one the folder must show at least once.
bool showsExpected(Expected expected, Verdict verdict);

struct SubmissionCheck {
    bool met = true;
    bool failed = false;  // some test was a FAIL
    std::string why;      // for a miss: "WA on 2 tests", "no TL on any test"
};

SubmissionCheck checkSubmission(Expected expected, const std::vector<Verdict>& verdicts);

}  // namespace batchjudge
