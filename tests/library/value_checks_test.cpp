// The pure routines a setter's checker uses through either dialect: finding
// a repeat or a break of a permutation, the tolerance test, the text of a
// real, the position of a byte, and the texts of their faults in both sets.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "checkbase/library_texts.h"
#include "checkbase/platform.h"
#include "checkbase/streams.h"
#include "checkbase/value_checks.h"
#include "harness.h"

namespace {

using checkbase::ValueFault;

struct FaultCase {
    const char* name;
    std::vector<std::int32_t> values;
    std::optional<ValueFault> repeat;
    std::optional<ValueFault> permutationFault;
};

TEST(ValueChecks, FirstRepeatAndFirstPermutationFault) {
    const FaultCase cases[] = {
        {"empty", {}, std::nullopt, std::nullopt},
        {"a permutation", {3, 1, 2}, std::nullopt, std::nullopt},
        {"distinct but not 1..n", {3, 10, 2}, std::nullopt, ValueFault{2, 0, 10}},
        {"a repeat", {2, 3, 2}, ValueFault{3, 1, 2}, ValueFault{3, 1, 2}},
        // The first position that repeats, not the smallest value repeated.
        {"two repeats", {5, 4, 4, 5}, ValueFault{3, 2, 4}, ValueFault{1, 0, 5}},
        {"three of one", {7, 7, 7}, ValueFault{2, 1, 7}, ValueFault{1, 0, 7}},
        {"zero and negative", {1, 0, -3}, std::nullopt, ValueFault{2, 0, 0}},
        {"extremes",
         {2147483647, -2147483647 - 1, 2147483647},
         ValueFault{3, 1, 2147483647},
         ValueFault{1, 0, 2147483647}},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto repeat = checkbase::firstRepeat(c.values);
        const auto broken = checkbase::firstPermutationFault(c.values);
        ASSERT_EQ(repeat.has_value(), c.repeat.has_value());
        ASSERT_EQ(broken.has_value(), c.permutationFault.has_value());
        if (repeat) {
            EXPECT_EQ(repeat->position, c.repeat->position);
            EXPECT_EQ(repeat->earlier, c.repeat->earlier);
            EXPECT_EQ(repeat->value, c.repeat->value);
        }
        if (broken) {
            EXPECT_EQ(broken->position, c.permutationFault->position);
            EXPECT_EQ(broken->earlier, c.permutationFault->earlier);
            EXPECT_EQ(broken->value, c.permutationFault->value);
        }
    }
}

// Sets the library's texts for one test and puts the CP866 set back after it.
struct TextsChosen {
    explicit TextsChosen(const checkbase::LibraryTexts& texts) { checkbase::librarySettings.texts = &texts; }
    ~TextsChosen() { checkbase::librarySettings.texts = &checkbase::Cp866Texts; }
    TextsChosen(const TextsChosen&) = delete;
    TextsChosen& operator=(const TextsChosen&) = delete;
};

TEST(ValueChecks, FaultTextsInBothSets) {
    const checkbase::ShortString vertex("vertex");
    {
        TextsChosen english(checkbase::EnglishTexts);
        EXPECT_EQ(checkbase::outOfRangeText(checkbase::ShortString("vertex 7"), 0, 1, 6).view(),
                  "vertex 7: 0 is not in 1..6");
        EXPECT_EQ(checkbase::valueFaultText(vertex, ValueFault{5, 2, 3}, 6).view(),
                  "vertex 5: 3, the same as vertex 2");
        EXPECT_EQ(checkbase::valueFaultText(vertex, ValueFault{7, 0, -1}, 6).view(), "vertex 7: -1 is not in 1..6");
        EXPECT_EQ(checkbase::positionText({.line = 3, .column = 5}).view(), "line 3, column 5");
    }
    EXPECT_EQ(harness::utf8(checkbase::valueFaultText(vertex, ValueFault{5, 2, 3}, 6).view()),
              "vertex 5: 3, как и vertex 2");
    EXPECT_EQ(harness::utf8(checkbase::valueFaultText(vertex, ValueFault{7, 0, 0}, 6).view()),
              "vertex 7: 0 не из 1..6");
    EXPECT_EQ(harness::utf8(checkbase::positionText({.line = 12, .column = 1}).view()), "строка 12, позиция 1");
}

TEST(ValueChecks, WithinToleranceIsStrictOnBothBounds) {
    struct Case {
        const char* name;
        long double expected, given, absolute, relative;
        bool within;
    };
    const Case cases[] = {
        {"equal", 1.5L, 1.5L, 0, 0, false},  // strict: a difference of 0 is not below 0
        {"inside absolute", 1, 1.0000005L, 1e-6L, 0, true},
        {"outside absolute", 1, 1.000002L, 1e-6L, 0, false},
        {"on the absolute bound", 0, 0.25L, 0.25L, 0, false},
        {"inside relative only", 1e6L, 1e6L + 50, 1e-6L, 1e-4L, true},
        {"outside both", 1e6L, 1e6L + 200, 1e-6L, 1e-4L, false},
        {"relative of a negative", -1e6L, -1e6L - 50, 0, 1e-4L, true},
        {"given below", 10, 9.5L, 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(checkbase::withinTolerance(c.expected, c.given, c.absolute, c.relative), c.within);
    }
}

TEST(ValueChecks, RealText) {
    struct Case {
        long double value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {1.5L, 6, "1.500000"},  {-0.125L, 2, "-0.12"},   {2, 0, "2"},
        {1e15L, 2, "1.00e+15"}, {-3e20L, 1, "-3.0e+20"}, {0.1L, 40, "0.100000000000000000001355252716"},
    };
    // At most 30 decimals.
    for (const Case& c : cases) EXPECT_EQ(checkbase::realText(c.value, c.decimals).view(), c.text);
    EXPECT_EQ(checkbase::realText(1e4000L, 3).view(), "1.000e+4000");
    EXPECT_EQ(checkbase::realText(-__builtin_infl(), 3).view(), "-inf");
}

// The position of the look-ahead (the byte before `next`) in a file of
// several blocks: the line ends of the blocks already left are counted.
TEST(ValueChecks, PositionOfTheLookAheadAcrossBlocks) {
    harness::Workspace workspace;
    std::string text = "ab\ncd\n";
    text += std::string(checkbase::InputFile::BufferSize, 'x');  // one long line across the block's end
    text += "\nyz";
    const std::string path = workspace.write("file.txt", text);
    checkbase::InputFile file;
    ASSERT_EQ(file.open(checkbase::ShortString(path), checkbase::IdleFifo::ReadsEmpty), checkbase::FileOpening::Opened);
    file.startCounting();
    std::size_t read = 0;
    auto readUpTo = [&](std::size_t count) {
        for (; read < count; ++read) ASSERT_GE(file.readByte(), 0);
    };
    readUpTo(1);  // 'a'
    EXPECT_EQ(checkbase::positionOf(file).line, 1);
    EXPECT_EQ(checkbase::positionOf(file).column, 1);
    readUpTo(5);  // 'd'
    EXPECT_EQ(checkbase::positionOf(file).line, 2);
    EXPECT_EQ(checkbase::positionOf(file).column, 2);
    readUpTo(checkbase::InputFile::BufferSize + 1);  // the first 'x' of the second block
    EXPECT_EQ(checkbase::positionOf(file).line, 3);
    EXPECT_EQ(checkbase::positionOf(file).column, static_cast<std::int64_t>(checkbase::InputFile::BufferSize) - 5);
    readUpTo(text.size());  // 'z'
    EXPECT_EQ(checkbase::positionOf(file).line, 4);
    EXPECT_EQ(checkbase::positionOf(file).column, 2);
    EXPECT_EQ(file.readByte(), checkbase::InputFile::EndOfFile);
    file.ended = true;  // as the stream's look-ahead marks it
    EXPECT_EQ(checkbase::positionOf(file).line, 4);
    EXPECT_EQ(checkbase::positionOf(file).column, 3);
    file.close();
}

// Many short lines over two blocks: the line ends of the block left are
// counted (many at a time), the column restarts at each.
TEST(ValueChecks, PositionOverManyShortLines) {
    harness::Workspace workspace;
    std::string text;
    for (int line = 0; line < 5000; ++line) text += std::string(99, 'x') + "\n";
    const std::string path = workspace.write("lines.txt", text);
    checkbase::InputFile file;
    ASSERT_EQ(file.open(checkbase::ShortString(path), checkbase::IdleFifo::ReadsEmpty), checkbase::FileOpening::Opened);
    file.startCounting();
    std::size_t read = 0;
    for (const std::size_t at : {std::size_t{0}, std::size_t{99}, std::size_t{262143}, std::size_t{262144},
                                 std::size_t{262150}, std::size_t{499999}}) {
        SCOPED_TRACE(at);
        for (; read <= at; ++read) ASSERT_GE(file.readByte(), 0);
        const checkbase::TextPosition position = checkbase::positionOf(file);
        EXPECT_EQ(position.line, static_cast<std::int64_t>(at / 100 + 1));
        EXPECT_EQ(position.column, static_cast<std::int64_t>(at % 100 + 1));
    }
    file.close();
}

}  // namespace
