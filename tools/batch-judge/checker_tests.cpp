/*
 * Finds the sample outputs a package keeps for its checker, judges each one, and notes whether the
 * verdict was the wanted one. The folder a test lies in decides what is wanted, and the test's
 * name keeps that folder so that its output can be found under data.
 */
#include "checker_tests.h"

#include <sys/stat.h>

#include "test_folder.h"

#include <optional>

namespace batchjudge {

std::vector<CheckerTest> findCheckerTests(const std::string& package, FolderWalk& walk) {
    std::vector<CheckerTest> tests;
    for (const char* group : {"invalid_output", "valid_output"}) {
        std::string folder = package + "/data/" + group;
        struct stat info {};
        if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) continue;
        std::string failed;
        std::optional<std::vector<std::string>> files = filesBelow(folder, folder, walk, failed);
        if (!files) continue;
        for (const std::string& file : *files) {
            if (!file.ends_with(".out")) continue;
            // Drops the four characters of ".out": "a/b.out" in valid_output becomes the test
            // "valid_output/a/b".
            std::string stem = file.substr(0, file.size() - 4);
            CheckerTest test;
            test.test.name = std::string(group).append("/").append(stem);
            test.test.input = std::string(folder).append("/").append(stem).append(".in");
            test.test.answer = std::string(folder).append("/").append(stem).append(".ans");
            // The string_view compares characters; two plain char pointers would be compared by
            // address.
            test.mustAccept = std::string_view(group) == "valid_output";
            tests.push_back(test);
        }
    }
    return tests;
}

bool checkerTestMet(bool mustAccept, Verdict verdict) {
    // Without this line a Fail, being no acceptance, would meet a test of an invalid output.
    if (verdict == Verdict::Fail) return false;
    return mustAccept == (verdict == Verdict::Accepted);
}

std::vector<CheckerTestResult> runCheckerTests(const Settings& settings, const std::string& package,
                                               const std::vector<CheckerTest>& tests, const std::string& scratch) {
    // A copy, so the caller's settings keep their own mode and folder.
    Settings judging = settings;
    judging.mode = Mode::Outputs;
    judging.outputsFolder = package + "/data";
    judging.viewing = false;
    judging.describer.clear();
    std::vector<CheckerTestResult> results;
    for (std::size_t i = 0; i < tests.size(); ++i) {
        // The index gives each test a scratch path of its own.
        TestResult judged = judgeTest(judging, tests[i].test, scratch + std::to_string(i));
        CheckerTestResult result{tests[i].test.name, tests[i].mustAccept, judged.outcome, false};
        result.met = checkerTestMet(result.mustAccept, result.outcome.verdict);
        results.push_back(result);
    }
    return results;
}

}  // namespace batchjudge
