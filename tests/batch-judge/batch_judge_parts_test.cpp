// The pure parts of batch-judge: splitting a command into words, the
// natural order of test names, the texts the reports may hold, a
// program's note of its protocol, the verdict of a judging system's message
// and a submission folder's promise.
#include <gtest/gtest.h>

#include <algorithm>

#include "checker_tests.h"
#include "command_words.h"
#include "display_text.h"
#include "kattis/kattis.h"
#include "program_identity.h"
#include "protocol.h"
#include "submissions.h"
#include "test_folder.h"

namespace {

using batchjudge::displayText;
using batchjudge::naturalLess;
using batchjudge::splitCommandWords;
using Words = std::vector<std::string>;

TEST(CommandWords, SplitAsAShellSplitsWithoutExpanding) {
    struct Case {
        const char* name;
        const char* text;
        std::optional<Words> words;
    } cases[] = {
        {"blanks", "  ./sol \t a  b\n", Words{"./sol", "a", "b"}},
        {"single quotes keep all", R"(sh -c 'echo "$x" \n')", Words{"sh", "-c", R"(echo "$x" \n)"}},
        {"double quotes", R"(a "b c" "\"q\" \$x \y")", Words{"a", "b c", R"("q" $x \y)"}},
        {"backslash outside quotes", R"(a\ b \'c)", Words{"a b", "'c"}},
        {"glued parts", R"(x'y z'"w")", Words{"xy zw"}},
        {"empty quotes are a word", "a '' \"\"", Words{"a", "", ""}},
        {"nothing to expand", "$HOME * ~ `id`", Words{"$HOME", "*", "~", "`id`"}},
        {"empty", "   ", Words{}},
        {"open single quote", "a 'b", std::nullopt},
        {"open double quote", "a \"b", std::nullopt},
        {"trailing backslash", "a \\", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(splitCommandWords(c.text), c.words);
    }
}

TEST(NaturalOrder, NumbersByValueSamplesBeforeSecret) {
    Words names = {"10", "9", "a10", "a9", "secret/1", "sample/2", "010", "b", "\xff", "1"};
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return naturalLess(a, b); });
    EXPECT_EQ(names, (Words{"1", "9", "10", "010", "a9", "a10", "b", "sample/2", "secret/1", "\xff"}));
    EXPECT_FALSE(naturalLess("7", "7"));
}

TEST(DisplayText, OneLineOfValidUtf8) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string shown;
    } cases[] = {
        {"UTF-8 kept", "Вместо 3 указано 4 ✓", "Вместо 3 указано 4 ✓"},
        {"line ends and tabs become blanks", "a\r\nb\nc\rd\te", "a b c d e"},
        {"control characters escaped", std::string("a\x01\x1b[0m\x7f", 7) + std::string(1, '\0'),
         "a\\x01\\x1B[0m\\x7F\\x00"},
        {"malformed UTF-8 escaped byte by byte", "n\xff\xfe.in", "n\\xFF\\xFE.in"},
        {"cut sequence", "\xd0", "\\xD0"},
        {"overlong form", "\xc0\xaf", "\\xC0\\xAF"},
        {"surrogate", "\xed\xa0\x80", "\\xED\\xA0\\x80"},
        {"C1 control", "\xc2\x85", "\\xC2\\x85"},
        {"U+FFFE and U+FFFF are no XML characters", "\xef\xbf\xbe\xef\xbf\xbf", "\\xEF\\xBF\\xBE\\xEF\\xBF\\xBF"},
        {"U+FFFD and U+EFFFF are", "\xef\xbf\xbd\xf3\xaf\xbf\xbf", "\xef\xbf\xbd\xf3\xaf\xbf\xbf"},
        {"CP866 bytes are not UTF-8", "\x8d\xa5\xa2\xa5\xe0\xad\xeb\xa9", "\\x8D\\xA5\\xA2\\xA5\\xE0\\xAD\\xEB\\xA9"},
        {"bidirectional controls as their bytes",
         "a\xe2\x80\xae"
         "b\xe2\x81\xa9"
         "c\xd8\x9c",
         "a\\xE2\\x80\\xAEb\\xE2\\x81\\xA9c\\xD8\\x9C"},
        {"a comment's backslashes are its own", "\\x41", "\\x41"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(displayText(c.bytes), c.shown);
    }
    EXPECT_EQ(batchjudge::displayWidth("Вместо"), 6u);
}

TEST(DisplayText, NamesWhereEveryEscapeIsOne) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string shown;  // nameText
        std::string json;   // jsonNameText
    } cases[] = {
        {"plain", "secret/1", "secret/1", "secret/1"},
        {"line ends and tabs", "a\r\nb\tc", "a\\x0D\\x0Ab\\x09c", "a\r\nb\tc"},
        {"other controls", "a\x01\x7f", "a\\x01\\x7F", "a\\x01\\x7F"},
        {"a backslash before an x", "a\\x41", "a\\x5Cx41", "a\\x5Cx41"},
        {"two of them", "\\\\x", "\\\\x5Cx", "\\\\x5Cx"},
        {"a backslash at the end or before another letter", "a\\b\\", "a\\b\\", "a\\b\\"},
        {"malformed UTF-8", "\xff\\x", "\\xFF\\x5Cx", "\\xFF\\x5Cx"},
        {"U+202E", "\xe2\x80\xae", "\\xE2\\x80\\xAE", "\\xE2\\x80\\xAE"},
        {"U+2029 is no bidirectional control", "\xe2\x80\xa9", "\xe2\x80\xa9", "\xe2\x80\xa9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(batchjudge::nameText(c.bytes), c.shown);
        EXPECT_EQ(batchjudge::jsonNameText(c.bytes), c.json);
    }
}

TEST(Protocols, ThePartsOfAProgramsNote) {
    struct Case {
        const char* name;
        std::string text;
        std::optional<std::string> protocol;
        std::vector<std::string> folders;
    } cases[] = {
        {"a judging system's build",
         std::string("answer-checkers program\nprotocol=kattis\ndescriber=../describe/\n\0", 64),
         "kattis",
         {"../describe/"}},
        {"an own build, two places",
         "answer-checkers program\nprotocol=own\ndescriber=describe/:../libexec/x/\n",
         "own",
         {"describe/", "../libexec/x/"}},
        {"the describing build", "answer-checkers program\nprotocol=describe\ndescriber=\n", "describe", {}},
        {"no head", "protocol=kattis\n", std::nullopt, {}},
        {"no protocol", "answer-checkers program\ndescriber=describe/\n", std::nullopt, {}},
        {"an unended line", "answer-checkers program\nprotocol=cms", std::nullopt, {}},
        {"empty", "", std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<adapter::ProgramNote> note = adapter::programNoteOf(c.text);
        ASSERT_EQ(note.has_value(), c.protocol.has_value());
        if (!note) continue;
        EXPECT_EQ(note->protocol, *c.protocol);
        EXPECT_EQ(note->describerFolders, c.folders);
    }
}

TEST(Protocols, ANoteNamesTheProtocolsOfBatchJudge) {
    using batchjudge::Protocol;
    EXPECT_EQ(batchjudge::protocolNamed("own"), Protocol::Own);
    EXPECT_EQ(batchjudge::protocolNamed("legacy"), Protocol::Own);
    EXPECT_EQ(batchjudge::protocolNamed("kattis"), Protocol::Kattis);
    EXPECT_EQ(batchjudge::protocolNamed("cms"), Protocol::Cms);
    EXPECT_EQ(batchjudge::protocolNamed("ejudge"), Protocol::Ejudge);
    EXPECT_EQ(batchjudge::protocolNamed("describe"), std::nullopt);
    EXPECT_EQ(batchjudge::protocolNamed("domjudge"), std::nullopt);
}

// A Kattis build's rejection (exit code 43): the message tells the verdict.
TEST(Protocols, TheVerdictOfARejectionMessage) {
    using batchjudge::Verdict;
    struct Case {
        const char* message;
        Verdict verdict;
        std::string comment;
        std::optional<int> credit;
    } cases[] = {
        {"WA Неверный ответ", Verdict::WrongAnswer, "", std::nullopt},
        {"WA Неверный ответ Вместо 2 указано 1", Verdict::WrongAnswer, "Вместо 2 указано 1", std::nullopt},
        {"PE Неверный формат вывода Лишняя информация", Verdict::PresentationError, "Лишняя информация", std::nullopt},
        {"PC Частично верный ответ", Verdict::PartialCredit, "", 0},
        {"PC3 Частично верный ответ почти", Verdict::PartialCredit, "почти", 3},
        {"PC-7 Частично верный ответ", Verdict::PartialCredit, "", -7},
        {"PC Частично-верный ответ c", Verdict::PartialCredit, "c", std::nullopt},
        {"PC- Частично верный ответ", Verdict::WrongAnswer, "PC- Частично верный ответ", std::nullopt},
        {"WA Неверный ответище", Verdict::WrongAnswer, "WA Неверный ответище", std::nullopt},
        {"Wrong answer on line 3", Verdict::WrongAnswer, "Wrong answer on line 3", std::nullopt},
        // A setter's checker that speaks the English set of texts.
        {"WA Wrong answer 2 instead of 1", Verdict::WrongAnswer, "2 instead of 1", std::nullopt},
        {"PE Presentation error", Verdict::PresentationError, "", std::nullopt},
        {"PC3 Partial credit almost", Verdict::PartialCredit, "almost", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        checkbase::RunTraces traces;
        traces.exitCode = 43;
        traces.resultFile = std::string(c.message) + "\n";
        batchjudge::Outcome outcome = checkbase::kattis::outcomeOf(traces);
        EXPECT_EQ(outcome.verdict, c.verdict);
        EXPECT_EQ(outcome.comment, c.comment);
        EXPECT_EQ(outcome.credit, c.credit);
    }
}

TEST(SubmissionFolders, WhatEachPromises) {
    using batchjudge::Expected;
    using enum checkbase::VerdictKind;
    struct Case {
        const char* name;
        Expected expected;
        std::vector<batchjudge::Verdict> verdicts;
        bool met;
        std::string why;
    } cases[] = {
        {"accepted", Expected::Accepted, {Accepted, Accepted}, true, ""},
        {"accepted, one WA and one TL",
         Expected::Accepted,
         {Accepted, WrongAnswer, TimeLimit},
         false,
         "not AC on 2 tests"},
        {"accepted, no tests", Expected::Accepted, {}, false, "no test"},
        {"wrong answer among others", Expected::WrongAnswer, {Accepted, TimeLimit, WrongAnswer}, true, ""},
        {"a PE is a wrong answer", Expected::WrongAnswer, {PresentationError}, true, ""},
        {"a WA is no PE", Expected::PresentationError, {WrongAnswer}, false, "no PE on any test"},
        {"time limit", Expected::TimeLimit, {Accepted, TimeLimit}, true, ""},
        {"time limit, a crash instead", Expected::TimeLimit, {RuntimeError}, false, "no TL on any test"},
        {"memory is a run-time error", Expected::RuntimeError, {MemoryLimit}, true, ""},
        {"a partial credit is no run-time error", Expected::RuntimeError, {PartialCredit}, false, "no RE on any test"},
        {"a FAIL meets nothing", Expected::WrongAnswer, {WrongAnswer, Fail}, false, "FAIL on 1 test"},
        {"a FAIL and a miss",
         Expected::Accepted,
         {Fail, Fail, WrongAnswer},
         false,
         "FAIL on 2 tests, not AC on 1 test"},
        {"partially accepted", Expected::PartiallyAccepted, {Accepted, PartialCredit}, true, ""},
        {"partially accepted, a WA",
         Expected::PartiallyAccepted,
         {PartialCredit, WrongAnswer},
         false,
         "not AC or PC on 1 test"},
        {"rejected by a TL", Expected::Rejected, {Accepted, TimeLimit}, true, ""},
        {"rejected, all AC", Expected::Rejected, {Accepted, Accepted}, false, "no rejection on any test"},
        {"brute force", Expected::BruteForce, {Accepted, TimeLimit}, true, ""},
        {"brute force, a WA", Expected::BruteForce, {TimeLimit, WrongAnswer}, false, "not AC or TL on 1 test"},
        {"brute force, never slow", Expected::BruteForce, {Accepted}, false, "no TL on any test"},
        {"slow accepted by the limit alone", Expected::SlowAccepted, {Accepted, TimeLimit}, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        batchjudge::SubmissionCheck check = batchjudge::checkSubmission(c.expected, c.verdicts);
        EXPECT_EQ(check.met, c.met);
        EXPECT_EQ(check.why, c.why);
        EXPECT_EQ(check.failed, std::count(c.verdicts.begin(), c.verdicts.end(), Fail) > 0);
    }
}

// The time-limit rule: the verdicts at the time limit, and those of the
// same runs with the safety margin.
TEST(SubmissionFolders, TheSafetyMargin) {
    using batchjudge::Expected;
    using enum checkbase::VerdictKind;
    using Verdicts = std::vector<batchjudge::Verdict>;
    struct Case {
        const char* name;
        Expected expected;
        Verdicts atLimit;
        Verdicts withMargin;
        bool met;
        std::string why;
        std::string warning;
    } cases[] = {
        {"accepted either way", Expected::Accepted, {Accepted}, {Accepted}, true, "", ""},
        {"accepted only with the margin",
         Expected::Accepted,
         {Accepted, TimeLimit},
         {Accepted, Accepted},
         true,
         "",
         "met only with the safety margin (not AC on 1 test at the time limit)"},
        {"a TL either way", Expected::TimeLimit, {TimeLimit}, {TimeLimit}, true, "", ""},
        {"a TL only at the limit",
         Expected::TimeLimit,
         {TimeLimit, Accepted},
         {Accepted, Accepted},
         true,
         "",
         "its verdicts depend on the safety margin"},
        {"a wrong answer seen only with the margin",
         Expected::WrongAnswer,
         {TimeLimit},
         {WrongAnswer},
         true,
         "",
         "met only with the safety margin (no WA on any test at the time limit)"},
        {"a wrong answer at neither", Expected::WrongAnswer, {TimeLimit}, {TimeLimit}, false, "no WA on any test", ""},
        {"slow accepted", Expected::SlowAccepted, {Accepted, TimeLimit}, {Accepted, Accepted}, true, "", ""},
        {"slow accepted, fast enough", Expected::SlowAccepted, {Accepted}, {Accepted}, false, "no TL on any test", ""},
        {"slow accepted, too slow even with the margin",
         Expected::SlowAccepted,
         {TimeLimit},
         {TimeLimit},
         false,
         "not AC on 1 test",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        batchjudge::SubmissionCheck check = batchjudge::checkSubmission(c.expected, c.atLimit, c.withMargin);
        EXPECT_EQ(check.met, c.met);
        EXPECT_EQ(check.why, c.why);
        if (c.met) {
            EXPECT_EQ(check.warning, c.warning);
        }
    }
}

TEST(CheckerTests, WhatEachAsksOfTheChecker) {
    using enum checkbase::VerdictKind;
    struct Case {
        const char* name;
        bool mustAccept;
        batchjudge::Verdict verdict;
        bool met;
    } cases[] = {
        {"a valid output accepted", true, Accepted, true},
        {"a valid output rejected", true, WrongAnswer, false},
        {"an invalid output rejected", false, WrongAnswer, true},
        {"an invalid output rejected for its form", false, PresentationError, true},
        {"an invalid output accepted", false, Accepted, false},
        {"a FAIL is never right", false, Fail, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(batchjudge::checkerTestMet(c.mustAccept, c.verdict), c.met);
    }
}

}  // namespace
