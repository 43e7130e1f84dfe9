// The number readers on each stream: values, what stays in the look-ahead,
// and the messages.
#include <gtest/gtest.h>

#include "driver_support.h"

using harness::consoleLine;
using harness::Files;
using library_test::drive;

namespace {

TEST(Numbers, ValuesAndTheCharacterLeftBehind) {
    struct Case {
        std::string output;
        std::vector<std::string> operations;
        std::string trace;
    };
    const Case cases[] = {
        {"  -17\n", {"out.readInt32", "out.current"}, "out.readInt32 -17\nout.current 10\n"},
        {"+5 $1f", {"out.readInt32", "out.readInt32"}, "out.readInt32 5\nout.readInt32 31\n"},
        {"\r\n\t-32768 32767", {"out.readInt16", "out.readInt16"}, "out.readInt16 -32768\nout.readInt16 32767\n"},
        {"1.5", {"out.readReal"}, "out.readReal 1.5\n"},
        {"1e3 1E+3 . 5. .5", {"out.readReal", "out.readReal", "out.readReal", "out.readReal", "out.readReal"},
         "out.readReal 1000\nout.readReal 1000\nout.readReal 0\nout.readReal 5\nout.readReal 0.5\n"},
        {"42", {"out.readInt32", "out.atEnd"}, "out.readInt32 42\nout.atEnd 1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        auto run = drive(c.operations, Files{"", c.output, ""});
        EXPECT_EQ(run.process.errors, c.trace);
        EXPECT_EQ(run.process.exitCode, 0) << run.process.console;
    }
}

TEST(Numbers, Messages) {
    struct Case {
        std::string content;
        const char* operation;
        const char* comment;
    };
    const Case cases[] = {
        {" \r\n", "readInt32", "Неожиданный конец файла, ожидалось целое число"},
        {"", "readInt16", "Неожиданный конец файла, ожидалось целое число"},
        {"\t", "readReal", "Неожиданный конец файла, ожидалось вещественное число"},
        {"12abc", "readInt32", "Вместо \"12abc\" ожидалось целое число"},
        {"1.5", "readInt32", "Вместо \"1.5\" ожидалось целое число"},
        {"5;", "readInt32", "Вместо \"5;\" ожидалось целое число"},
        {"2147483648", "readInt32", "Вместо \"2147483648\" ожидалось целое число"},
        {"40000", "readInt16", "Слишком большое число (ожидалось Integer)"},
        {"-32769", "readInt16", "Слишком большое число (ожидалось Integer)"},
        {"99999999999", "readInt16", "Вместо \"99999999999\" ожидалось целое число"},
        {"1,5", "readReal", "Вместо \"1,5\" ожидалось вещественное число"},
        {"1E", "readReal", "Вместо \"1E\" ожидалось вещественное число"},
        {"$10", "readReal", "Вместо \"$10\" ожидалось вещественное число"},
        {std::string(256, '7'), "readInt32", "Слишком длинная строка во входном файле"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        auto out = drive({std::string("out.") + c.operation}, Files{"", c.content, ""});
        EXPECT_EQ(out.process.console, consoleLine("PE Неверный формат вывода", c.comment));
        EXPECT_EQ(out.process.exitCode, 2);
        auto ans = drive({std::string("ans.") + c.operation}, Files{"", "", c.content}, true);
        EXPECT_EQ(ans.process.console, consoleLine("ОШИБКА", std::string(c.comment) + " (answer.txt)"));
        EXPECT_EQ(ans.process.exitCode, 5);
        EXPECT_FALSE(ans.resultFile.has_value());
    }
}

}  // namespace
