// Splitting a sum line into its three numbers and aligning them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "sum_parts.h"

namespace {

using checkbase::ShortString;

struct SplitCase {
    const char* line;
    const char* first;
    const char* second;
    const char* sum;
};

TEST(SplitAndAlign, ThreeNumbersOfEqualLength) {
    const SplitCase cases[] = {
        {"12+35=47", "12", "35", "47"},
        {"12+3=15", "12", "03", "15"},
        {"1+23=24", "01", "23", "24"},
        {"9+9=18", "09", "09", "18"},
        {"1+2=12345", "00001", "00002", "12345"},
        {"100+1=2", "100", "001", "002"},
        {"1+2=", "1", "2", "0"},
        {"+5=5", "0", "5", "5"},
        {"5+=5", "5", "0", "5"},
        {"", "", "", ""},
        {"+=", "", "", ""},
        // Only the first "+" and the first "=" split the line.
        {"1+2+3=6", "001", "2+3", "006"},
        {"1+2=3=3", "001", "002", "3=3"},
        // No "+": everything before the "=" is the second addend.
        {"12=3", "00", "12", "03"},
        // No "=": the whole line is the sum part.
        {"1+2", "001", "000", "1+2"},
        {"123", "000", "000", "123"},
        // "=" before "+": no second addend, the sum part starts after the "=".
        {"3=1+2", "3=1", "000", "1+2"},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.line);
        sum::SumParts parts = sum::splitAndAlign(ShortString(std::string_view(c.line)));
        EXPECT_EQ(parts.firstAddend.view(), std::string_view(c.first));
        EXPECT_EQ(parts.secondAddend.view(), std::string_view(c.second));
        EXPECT_EQ(parts.sumPart.view(), std::string_view(c.sum));
    }
}

TEST(SplitAndAlign, LinesOfTheLongestLength) {
    // A sum part of 251 characters: both one-digit addends grow to it.
    std::string digits(251, '7');
    sum::SumParts parts = sum::splitAndAlign(ShortString("1+2=" + digits));
    EXPECT_EQ(parts.firstAddend.view(), std::string(250, '0') + "1");
    EXPECT_EQ(parts.secondAddend.view(), std::string(250, '0') + "2");
    EXPECT_EQ(parts.sumPart.view(), digits);

    // No sign at all: a sum part of 255 characters, addends of zeros.
    parts = sum::splitAndAlign(ShortString(std::string(255, '5')));
    EXPECT_EQ(parts.firstAddend.view(), std::string(255, '0'));
    EXPECT_EQ(parts.secondAddend.view(), std::string(255, '0'));
    EXPECT_EQ(parts.sumPart.size(), 255u);

    // Long addends and an empty sum part.
    std::string left(253, '4');
    parts = sum::splitAndAlign(ShortString(left + "+="));
    EXPECT_EQ(parts.firstAddend.view(), left);
    EXPECT_EQ(parts.secondAddend.view(), std::string(253, '0'));
    EXPECT_EQ(parts.sumPart.view(), std::string(253, '0'));
}

TEST(DigitValue, CodeMinusTheCodeOfZero) {
    EXPECT_EQ(sum::digitValue('0'), 0);
    EXPECT_EQ(sum::digitValue('9'), 9);
    EXPECT_EQ(sum::digitValue('/'), -1);
    EXPECT_EQ(sum::digitValue('\0'), -48);
    EXPECT_EQ(sum::digitValue(static_cast<char>(0xFF)), 207);
}

}  // namespace
