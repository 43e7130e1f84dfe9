// The Windows build when another program holds a file it must read and
// lets nobody else open it (share mode 0): the error is the machine's, not
// the contestant's, so the run is the fail "Ошибка открытия файла" with the
// file's name, whichever file it is, also with a result file named (a fail
// never writes one). hold_file.exe holds the file while the checker runs.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "harness.h"

namespace {

// A path of this machine as Wine's programs see it, on its drive Z:.
std::string onDriveZ(std::string path) {
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return "Z:" + path;
}

struct HeldFileCase {
    const char* name;
    const char* held;
    bool resultFile;
    int exitCode;
    const char* console;  // UTF-8
};

void PrintTo(const HeldFileCase& row, std::ostream* out) { *out << row.name; }

class HeldFile : public testing::TestWithParam<HeldFileCase> {};

TEST_P(HeldFile, IsTheFailThatNamesIt) {
    const HeldFileCase& row = GetParam();
    harness::Workspace workspace;
    workspace.write("input.txt", "");
    workspace.write("output.txt", "42\n");
    workspace.write("answer.txt", "42\n");
    std::vector<std::string> arguments = {HOLD_FILE_EXE, row.held,     onDriveZ(harness::checkerPath("chk_int")),
                                          "input.txt",   "output.txt", "answer.txt"};
    if (row.resultFile) arguments.emplace_back("result.txt");
    const harness::ProcessResult run = harness::runProgram(WINE_RUNNER, arguments, std::nullopt, workspace.folder());
    EXPECT_EQ(run.exitCode, row.exitCode) << run.errors;
    EXPECT_EQ(harness::utf8(run.console), row.console);
    EXPECT_FALSE(workspace.read("result.txt").has_value()) << "a fail writes no result file";
}

// chk_int never reads its test input, and a file that did not open reads as
// empty until it is read: holding it changes nothing.
const HeldFileCase HeldFileCases[] = {
    {"Answer", "answer.txt", false, 5, "ОШИБКА Ошибка открытия файла answer.txt \r\n"},
    {"AnswerWithResultFile", "answer.txt", true, 5, "ОШИБКА Ошибка открытия файла answer.txt \r\n"},
    {"ContestantOutput", "output.txt", false, 5, "ОШИБКА Ошибка открытия файла output.txt \r\n"},
    {"ContestantOutputWithResultFile", "output.txt", true, 5, "ОШИБКА Ошибка открытия файла output.txt \r\n"},
    {"UnreadTestInput", "input.txt", false, 0, "ok  \r\n"},
};

INSTANTIATE_TEST_SUITE_P(WindowsSharing, HeldFile, testing::ValuesIn(HeldFileCases),
                         [](const testing::TestParamInfo<HeldFileCase>& info) { return std::string(info.param.name); });

}  // namespace
