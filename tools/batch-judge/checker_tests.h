// A package's tests of its checker: data/invalid_output/NAME.{in,ans,out},
// outputs the checker must reject, and data/valid_output/NAME.{in,ans,out},
// outputs it must accept.
#pragma once

#include <string>
#include <vector>

#include "judge_test.h"

namespace batchjudge {

struct CheckerTest {
    TestCase test;  // named "invalid_output/NAME", "valid_output/NAME"
    bool mustAccept = false;
};

struct CheckerTestResult {
    std::string name;
    bool mustAccept = false;
    Outcome outcome;
    bool met = false;
};

// The checker tests of the package, in natural order; none when it has
// none. What the walk leaves out comes into its notRun.
std::vector<CheckerTest> findCheckerTests(const std::string& package, FolderWalk& walk);

// Each checker test judged with the settings' checker: the output is the
// test's .out.
std::vector<CheckerTestResult> runCheckerTests(const Settings& settings, const std::string& package,
                                               const std::vector<CheckerTest>& tests, const std::string& scratch);

// Whether the verdict is what the test asks of the checker: AC for a valid
// output; for an invalid one, any rejection (never a FAIL).
bool checkerTestMet(bool mustAccept, Verdict verdict);

}  // namespace batchjudge
