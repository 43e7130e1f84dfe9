// The CP866 texts of the source agree with the system's own converter.
#include "checkbase/cp866.h"

#include <gtest/gtest.h>

#include "harness.h"

using namespace checkbase::literals;

namespace {

std::string utf8Of(char32_t codePoint) {
    std::string bytes;
    if (codePoint < 0x80) {
        bytes += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        bytes += static_cast<char>(0xC0 | (codePoint >> 6));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        bytes += static_cast<char>(0xE0 | (codePoint >> 12));
        bytes += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return bytes;
}

TEST(Cp866, TableAgreesWithIconvForEveryByte) {
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        std::string byte(1, static_cast<char>(b));
        EXPECT_EQ(utf8Of(checkbase::Cp866CodePoints[b]), harness::utf8(byte));
    }
}

TEST(Cp866, LiteralsAreConvertedAtCompileTime) {
    constexpr checkbase::ShortString text = "Неверный ответ ёЁ №"_cp866;
    static_assert(text.size() == 19);
    EXPECT_EQ(std::string(text.view()), harness::cp866("Неверный ответ ёЁ №"));
    EXPECT_EQ(static_cast<unsigned char>(text[15]), 241);
    EXPECT_EQ(static_cast<unsigned char>(text[16]), 240);
    constexpr checkbase::ShortString alphabet =
        "абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"_cp866;
    EXPECT_EQ(std::string(alphabet.view()),
              harness::cp866("абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"));
}

}  // namespace
