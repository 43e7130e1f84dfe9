// Texts for people are CP866 bytes. In the source they are written as
// readable UTF-8 literals with the suffix _cp866, which turns them into a
// ShortString of CP866 bytes at compile time:
//
//     finish(1, "Неверный ответ"_cp866);
//
// A character that CP866 cannot hold, malformed UTF-8 or a text longer than
// 255 bytes makes the literal fail to compile.
#pragma once

#include <cstddef>
#include <cstdint>

#include "checkbase/short_string.h"

namespace checkbase {

// Unicode code point of every CP866 byte.
// clang-format off
inline constexpr char32_t Cp866CodePoints[256] = {
    0x0000, 0x0001, 0x0002, 0x0003, 0x0004, 0x0005, 0x0006, 0x0007,
    0x0008, 0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x000E, 0x000F,
    0x0010, 0x0011, 0x0012, 0x0013, 0x0014, 0x0015, 0x0016, 0x0017,
    0x0018, 0x0019, 0x001A, 0x001B, 0x001C, 0x001D, 0x001E, 0x001F,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x007F,
    // 128..159: А..Я
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    // 160..175: а..п
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    // 176..223: shades and box drawing
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    // 224..239: р..я
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
    // 240..255: Ё ё Є є Ї ї Ў ў ° ∙ · √ № ¤ ■ no-break space
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};
// clang-format on

// Writes the UTF-8 form of a CP866 byte (one to three bytes: every CP866
// character lies below U+10000) and returns how many bytes it took.
constexpr std::size_t utf8OfCp866(std::uint8_t byte, char (&out)[3]) {
    char32_t codePoint = Cp866CodePoints[byte];
    if (codePoint < 0x80) {
        out[0] = static_cast<char>(codePoint);
        return 1;
    }
    if (codePoint < 0x800) {
        out[0] = static_cast<char>(0xC0 | (codePoint >> 6));
        out[1] = static_cast<char>(0x80 | (codePoint & 0x3F));
        return 2;
    }
    out[0] = static_cast<char>(0xE0 | (codePoint >> 12));
    out[1] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (codePoint & 0x3F));
    return 3;
}

namespace cp866_detail {

// Reached only when a literal cannot be converted; being no constant
// expression, each stops the compilation at the offending literal, and its
// name in the compiler's message says which rule the literal broke.
inline void characterNotInCp866() {}
inline void malformedUtf8InLiteral() {}
inline void literalLongerThan255Bytes() {}

consteval std::uint8_t byteOf(char32_t codePoint) {
    for (int b = 0; b < 256; ++b) {
        if (Cp866CodePoints[b] == codePoint) return static_cast<std::uint8_t>(b);
    }
    characterNotInCp866();
    return 0;
}

template <std::size_t N>
struct Utf8Literal {
    char bytes[N] = {};
    consteval Utf8Literal(const char (&text)[N]) {
        for (std::size_t i = 0; i < N; ++i) bytes[i] = text[i];
    }
};

template <std::size_t N>
consteval ShortString convert(const Utf8Literal<N>& literal) {
    ShortString result;
    for (char& byte : result.bytes) byte = 0;  // every byte defined, as a constant must be
    std::size_t i = 0;
    const std::size_t end = N - 1;  // without the terminating NUL
    while (i < end) {
        auto lead = static_cast<unsigned char>(literal.bytes[i]);
        char32_t codePoint = 0;
        std::size_t extra = 0;
        if (lead < 0x80) {
            codePoint = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            codePoint = lead & 0x1F;
            extra = 1;
        } else if ((lead & 0xF0) == 0xE0) {
            codePoint = lead & 0x0F;
            extra = 2;
        } else {
            malformedUtf8InLiteral();
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            if (i + k >= end) malformedUtf8InLiteral();
            auto next = static_cast<unsigned char>(literal.bytes[i + k]);
            if ((next & 0xC0) != 0x80) malformedUtf8InLiteral();
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        if (result.full()) literalLongerThan255Bytes();
        result.append(static_cast<char>(byteOf(codePoint)));
        i += extra + 1;
    }
    return result;
}

}  // namespace cp866_detail

// "text"_cp866: the UTF-8 literal as a ShortString of CP866 bytes, made at
// compile time; a character CP866 cannot hold, malformed UTF-8 or more than
// 255 characters does not compile.
inline namespace literals {
template <cp866_detail::Utf8Literal Text>
consteval ShortString operator""_cp866() {
    return cp866_detail::convert(Text);
}
}  // namespace literals

}  // namespace checkbase
