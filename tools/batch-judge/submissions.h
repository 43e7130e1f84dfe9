// The submissions of a problem package: every program under DIR/<folder>/,
// where the folder names what the program must get:
//
//   accepted             AC on every test
//   slow_accepted        AC on every test with the safety margin, TL on
//                        at least one within the time limit
//   partially_accepted   AC or partial credit on every test
//   wrong_answer         WA (or PE) on at least one test
//   presentation_error   PE on at least one test
//   time_limit_exceeded  TL on at least one test
//   run_time_error       RE (or ML) on at least one test
//   rejected             a verdict but AC on at least one test
//   brute_force          AC or TL on every test, TL on at least one
//
// so a program of the rejecting folders is never accepted as a whole,
// while it may pass some tests (the samples, the small ones), as judging
// systems see it. A FAIL on any test meets no expectation: the checker or
// the jury's data is at fault, not the program; nor does a program that
// does not compile.
//
// A program is a file or a folder of files right under the folder. One
// whose files are sources of a language (languages.h) is compiled and run
// by it; else an executable file, or a script whose first line is
// "#!interpreter [argument]", runs as it is.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "languages.h"
#include "outcome.h"
#include "test_folder.h"

namespace batchjudge {

enum class Expected {
    Accepted,
    SlowAccepted,
    PartiallyAccepted,
    WrongAnswer,
    PresentationError,
    TimeLimit,
    RuntimeError,
    Rejected,
    BruteForce
};

// The folder's name: "accepted", "wrong_answer", ...
std::string_view expectedFolder(Expected expected);

struct Submission {
    std::string name;  // "accepted/sum.py": the folder and the file
    Expected expected = Expected::Accepted;
    // For a program that runs as it is: the program's path first, or the
    // interpreter's; for one of a language, what its run command gives.
    std::vector<std::string> command;
    const Language* language = nullptr;  // nothing: it runs as it is
    std::string root;                    // the program's folder, or the file's
    std::vector<std::string> files;      // its files, for a language
};

struct SubmissionFolder {
    std::vector<Submission> submissions;  // by folder, then in natural order
    std::vector<std::string> notRun;      // "accepted/sum.cpp (not executable, no #! line)"
    std::string problem;                  // why the folder could not be read; empty when it could
};

// The walk's refusals (links it did not follow) come into notRun too.
SubmissionFolder findSubmissions(const std::string& folder, const std::vector<Language>& languages, FolderWalk& walk);

// Whether one test's verdict breaks the expectation by itself: a verdict
// but AC for accepted, and a FAIL for every folder.
bool breaksExpectation(Expected expected, Verdict verdict);

// Whether the verdict is the one the folder must show at least once.
bool showsExpected(Expected expected, Verdict verdict);

struct SubmissionCheck {
    bool met = true;
    bool failed = false;  // some test was a FAIL
    std::string why;      // for a miss: "WA on 2 tests", "no TL on any test"
    // When the verdicts at the time limit differ from those with the
    // safety margin, or the folder's promise holds only with the margin.
    std::string warning;
};

SubmissionCheck checkSubmission(Expected expected, const std::vector<Verdict>& verdicts);

// The check by the time-limit rule: the verdicts at the time limit and
// with the safety margin. A folder met only with the margin is met, with a
// warning, as is one whose verdicts depend on the margin.
SubmissionCheck checkSubmission(Expected expected, const std::vector<Verdict>& atLimit,
                                const std::vector<Verdict>& withMargin);

}  // namespace batchjudge
