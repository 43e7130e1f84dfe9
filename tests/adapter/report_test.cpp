// The pure parts of the adapter: reading a checker's report back and
// turning CP866 into UTF-8.
#include <gtest/gtest.h>

#include "checkbase/judge_io.h"
#include "harness.h"
#include "own/reading.h"

using adapter::readFailLine;
using adapter::readResultFile;
using adapter::VerdictKind;
using harness::cp866;

namespace {

std::string currentFile(std::string_view number) {
    return ".Result Number = " + std::string(number) + "\r\n.Result Description = d\r\n.Check Comments = c\r\n";
}

std::string legacyFile(std::string_view number) {
    return ".Verilan Result Number = " + std::string(number) +
           "\r\n.Result name (optional) = d\r\n.Check Comments = c\r\n";
}

TEST(ResultFileReading, ClassifiesTheNumbersOfBothDialects) {
    struct Case {
        std::string file;
        std::optional<VerdictKind> verdict;
    } cases[] = {
        {currentFile("0"), VerdictKind::Accepted},
        {currentFile("1"), VerdictKind::WrongAnswer},
        {currentFile("2"), VerdictKind::PresentationError},
        {currentFile("3"), VerdictKind::Fail},
        {currentFile("4"), VerdictKind::Fail},
        {currentFile("5"), VerdictKind::Fail},
        {currentFile("6"), VerdictKind::PartialCredit},
        {currentFile("127"), VerdictKind::PartialCredit},
        {currentFile("-1"), VerdictKind::PartialCredit},
        {currentFile("-128"), VerdictKind::PartialCredit},
        {currentFile("128"), std::nullopt},
        {currentFile("-129"), std::nullopt},
        {currentFile("99999999999999999999"), std::nullopt},
        {currentFile("+1"), std::nullopt},
        {currentFile("1 "), std::nullopt},
        {currentFile("-"), std::nullopt},
        {currentFile(""), std::nullopt},
        {legacyFile("0"), VerdictKind::Accepted},
        {legacyFile("1"), VerdictKind::PartialCredit},
        {legacyFile("2"), VerdictKind::WrongAnswer},
        {legacyFile("3"), VerdictKind::PresentationError},
        {legacyFile("4"), VerdictKind::Fail},
        {legacyFile("5"), std::nullopt},
        {legacyFile("-1"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::optional<adapter::CheckerReport> report = readResultFile(c.file);
        ASSERT_EQ(report.has_value(), c.verdict.has_value());
        if (report) {
            EXPECT_EQ(report->verdict, *c.verdict);
        }
    }
}

TEST(ResultFileReading, TakesDescriptionAndCommentAsTheyAre) {
    const std::string comment = cp866("Лишняя строка\r\nи ещё одна ");
    std::optional<adapter::CheckerReport> report =
        readResultFile(".Result Number = 2\r\n.Result Description = " + cp866("PE Неверный формат вывода") +
                       "\r\n.Check Comments = " + comment + "\r\n");
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->description, cp866("PE Неверный формат вывода"));
    EXPECT_EQ(report->comment, comment);
}

TEST(ResultFileReading, RefusesFilesOfAnyOtherShape) {
    const char* files[] = {
        "",
        ".Result Number = 0\r\n",
        ".Result Number = 0\r\n.Result Description = ok\r\n",
        ".Result Number = 0\r\n.Result Description = ok\r\n.Check Comments = ",          // no final line end
        ".Result Number = 0\n.Result Description = ok\n.Check Comments = \n",            // bare LF
        ".Result Number = 0\r\n.Result name (optional) = ok\r\n.Check Comments = \r\n",  // labels mixed
        ".Verilan Result Number = 0\r\n.Result Description = ok\r\n.Check Comments = \r\n",
        ".Result Number = 0\r\n.Result Description = ok\r\n.Comments = \r\n",
        "Result Number = 0\r\n.Result Description = ok\r\n.Check Comments = \r\n",
    };
    for (const char* file : files) {
        SCOPED_TRACE(file);
        EXPECT_FALSE(readResultFile(file).has_value());
    }
}

TEST(FailLineReading, SplitsTheFailWordFromTheComment) {
    struct Case {
        std::string console;
        std::optional<std::string> description;
        std::string comment;
    } cases[] = {
        {cp866("ОШИБКА Нет файла (a.txt) \r\n"), cp866("ОШИБКА"), cp866("Нет файла (a.txt)")},
        {cp866("ОШИБКА  \r\n"), cp866("ОШИБКА"), ""},
        {cp866("Облом  Вместо \"y\" ожидалось дл. целое \r\n"), cp866("Облом"),
         cp866(" Вместо \"y\" ожидалось дл. целое")},
        {cp866("ОШИБКА a \n"), std::nullopt, ""},
        {cp866("ОШИБКА \r\n"), std::nullopt, ""},
        {cp866("ОШИБКАx \r\n"), std::nullopt, ""},
        {cp866("WA Неверный ответ  \r\n"), std::nullopt, ""},
        // A setter's checker that speaks the English set of texts.
        {"FAIL No file (a.txt) \r\n", "FAIL", "No file (a.txt)"},
        {"\r\n", std::nullopt, ""},
        {"", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(harness::utf8(c.console));
        std::optional<adapter::CheckerReport> report = readFailLine(c.console);
        ASSERT_EQ(report.has_value(), c.description.has_value());
        if (!report) continue;
        EXPECT_EQ(report->verdict, VerdictKind::Fail);
        EXPECT_EQ(report->description, *c.description);
        EXPECT_EQ(report->comment, c.comment);
    }
}

TEST(Cp866Conversion, AgreesWithTheSystemConverterOnEveryByte) {
    std::string every;
    for (int b = 0; b < 256; ++b) every += static_cast<char>(b);
    EXPECT_EQ(checkbase::utf8Text(every), harness::utf8(every));
    EXPECT_EQ(checkbase::utf8Text(cp866("Частично верный ответ ё№")), "Частично верный ответ ё№");
    EXPECT_EQ(checkbase::utf8Text(""), "");
}

}  // namespace
