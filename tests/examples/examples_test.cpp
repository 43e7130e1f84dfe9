// Every example under examples/ run through its checker as a whole process:
// accepted.txt must be accepted and rejected.txt must get its verdict line,
// comment included, exactly as the documentation shows them.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "harness.h"

namespace {

struct Example {
    const char* checker;
    // Below examples/; holds input.txt, answer.txt, accepted.txt, rejected.txt.
    const char* folder;
    // chk_expr speaks the legacy dialect: its own verdict texts and codes.
    bool legacy;
    const char* acceptedComment;
    // The console exit code of rejected.txt: wrong answer is 1 in the current
    // dialect and 2 in the legacy one.
    int rejectedCode;
    const char* rejectedComment;
};

// One example at least for each of the twelve checkers.
const Example examples[] = {
    {"chk_twoline", "twoline", false, "", 1, ""},
    {"chk_int", "int", false, "", 1, ""},
    {"chk_real", "real", false, "", 1, ""},
    {"chk_dates", "dates", false, "", 1,
     "29 февраля 2100 года, понедельник вместо 28 февраля 2100 года,воскресенье"},
    {"chk_cover", "cover", false, "2 хода", 1, "Точка не накрыта"},
    {"chk_expr", "expr", true, "", 2, "Слишком много!"},
    {"chk_orient", "orient", false, "Мостов в графе 1", 1, "Лишнее ребро 2-3"},
    {"chk_orient", "orient/item1", false, "2 компонент связности", 1, "Вместо 2 указано 1 компонент"},
    {"chk_orient", "orient/item3", false, "Граф ориентировать возможно", 1, "Получившийся граф не сильно связный"},
    {"chk_orient", "orient/item4", false, "Удалось ориентировать 6 ребер", 1, "Вместо 6 ориентировано 5 ребер"},
    {"chk_orient", "orient/item5", false, "Добавлено 2 дуг", 1, "Получившийся граф ориентировать невозможно"},
    {"chk_rescue", "rescue", false, "", 1, "царевна не освобождена"},
    {"chk_unlit", "unlit", false, "", 1, "неверный набор неосвещённых участков"},
    {"chk_wildcard", "wildcard", false, "", 1, ""},
    {"chk_sum", "sum", false, "", 1, "сумма не сходится"},
    {"chk_buses", "buses", false, "", 1, "не все времена прибытия автобусов покрываются"},
};

// Names an example by its folder in test listings.
void PrintTo(const Example& example, std::ostream* out) { *out << example.folder; }

std::string examplePath(const Example& example, const char* file) {
    return std::string(EXAMPLES_DIR) + "/" + example.folder + "/" + file;
}

// Runs the checker on the example's input and answer with one of its outputs
// and expects the verdict on the console (no result file).
void expectConsoleVerdict(const Example& example, const char* output, int code, const char* comment) {
    SCOPED_TRACE(std::string(example.checker) + " on " + example.folder + "/" + output);
    const std::string checker = harness::checkerPath(example.checker);
    ASSERT_EQ(access(checker.c_str(), X_OK), 0) << example.checker << " is not built";
    const harness::ProcessResult run = harness::runProgram(
        checker, {examplePath(example, "input.txt"), examplePath(example, output), examplePath(example, "answer.txt")});
    const std::string verdict = example.legacy ? harness::legacyVerdictText(code) : harness::verdictText(code);
    const std::string line = harness::consoleLine(verdict, comment);
    EXPECT_EQ(harness::utf8(run.console), harness::utf8(line));
    EXPECT_EQ(run.console, line);
    EXPECT_EQ(run.exitCode, code) << run.errors;
}

class ShippedExample : public testing::TestWithParam<Example> {};

TEST_P(ShippedExample, AcceptsTheAcceptedOutput) {
    expectConsoleVerdict(GetParam(), "accepted.txt", 0, GetParam().acceptedComment);
}

TEST_P(ShippedExample, RejectsTheRejectedOutputWithItsComment) {
    expectConsoleVerdict(GetParam(), "rejected.txt", GetParam().rejectedCode, GetParam().rejectedComment);
}

std::string testName(const testing::TestParamInfo<Example>& info) {
    std::string name = info.param.folder;
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Examples, ShippedExample, testing::ValuesIn(examples), testName);

// Every folder under examples/ that holds a test is in the table above, so
// no example can drift away from its checker unnoticed.
TEST(ShippedExamples, EveryExampleFolderIsRun) {
    std::set<std::string> listed;
    for (const Example& example : examples) listed.insert(example.folder);

    const std::filesystem::path root(EXAMPLES_DIR);
    std::error_code error;
    std::set<std::string> found;
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->path().filename() == "input.txt") {
            found.insert(it->path().parent_path().lexically_relative(root).generic_string());
        }
    }
    ASSERT_FALSE(error) << error.message();
    EXPECT_EQ(found, listed);
}

// The twelve checkers each have an example.
TEST(ShippedExamples, EveryCheckerHasOne) {
    const std::vector<std::string> checkers = {"chk_twoline", "chk_int",    "chk_real",   "chk_dates",
                                               "chk_cover",   "chk_expr",   "chk_orient", "chk_rescue",
                                               "chk_unlit",   "chk_wildcard", "chk_sum",  "chk_buses"};
    for (const std::string& checker : checkers) {
        const bool present = std::any_of(std::begin(examples), std::end(examples),
                                         [&](const Example& example) { return checker == example.checker; });
        EXPECT_TRUE(present) << checker;
    }
}

}  // namespace
