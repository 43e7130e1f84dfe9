// The three plain comparators, judged as whole processes.
#include <gtest/gtest.h>

#include "harness.h"

using harness::expectVerdict;
using harness::Files;

namespace {

struct Case {
    const char* name;
    Files files;
    int code;
    const char* comment;
};

void runCases(const char* checker, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectVerdict(checker, c.files, c.code, c.comment);
    }
}

TEST(TwoLine, ComparesTheFirstTwoLinesByteForByte) {
    runCases("chk_twoline", {
        {"equal, blank lines after", {"", "abc\r\ndef\r\n\r\n\n", "abc\r\ndef\r\n"}, 0, ""},
        {"line ends do not count", {"", "abc\rdef", "abc\ndef\n"}, 0, ""},
        {"trailing blank counts", {"", "abc \ndef\n", "abc\ndef\n"}, 1, ""},
        {"case counts", {"", "abc\nDEF\n", "abc\ndef\n"}, 1, ""},
        {"third line is extra", {"", "abc\ndef\nxyz\n", "abc\ndef\n"}, 2, "Лишняя информация в выходном файле"},
        {"missing second line equals an empty one", {"", "abc", "abc\n\n"}, 0, ""},
        {"empty output against empty answer", {"", "", ""}, 0, ""},
        {"missing answer reads as empty", {"", "", std::nullopt}, 0, ""},
        {"overlong output line", {"", std::string(256, 'x'), "x\n"}, 2, "Слишком длинная строка во входном файле"},
        {"overlong answer line", {"", "x\n", std::string(256, 'x')}, 5,
         "Слишком длинная строка во входном файле (answer.txt)"},
        {"missing output", {"", std::nullopt, "abc\n"}, 2, "Отсутствует файл output.txt"},
    });
}

}  // namespace
