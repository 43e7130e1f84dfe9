// The Windows build names a file in a comment by its argument in the OEM
// code page (866 under the tests' Russian locale). A letter that code page
// lacks is first mapped by Windows' best-fit table to a near letter it has,
// and becomes "?" only when there is none.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "harness.h"

namespace {

struct OemNameCase {
    const char* name;
    const char* argument;  // UTF-8
    const char* shown;     // UTF-8
};

void PrintTo(const OemNameCase& row, std::ostream* out) { *out << row.name; }

class OemName : public testing::TestWithParam<OemNameCase> {};

TEST_P(OemName, IsShownInTheComment) {
    const OemNameCase& row = GetParam();
    harness::Workspace workspace;
    workspace.write("input.txt", "");
    workspace.write("answer.txt", "42\n");
    const harness::ProcessResult run = harness::runProgram(
        harness::checkerPath("chk_int"), {"input.txt", row.argument, "answer.txt"}, std::nullopt, workspace.folder());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(harness::utf8(run.console),
              std::string("PE Неверный формат вывода Отсутствует файл ") + row.shown + " \r\n");
}

const OemNameCase OemNameCases[] = {
    {"CyrillicAsItIs", "ответ.txt", "ответ.txt"},
    {"LatinLetterWithDiaeresisBestFit", "naïve.txt", "naive.txt"},
    {"LetterWithoutBestFitQuestionMark", "日本.txt", "??.txt"},
};

INSTANTIATE_TEST_SUITE_P(WindowsOemNames, OemName, testing::ValuesIn(OemNameCases),
                         [](const testing::TestParamInfo<OemNameCase>& info) { return std::string(info.param.name); });

}  // namespace
