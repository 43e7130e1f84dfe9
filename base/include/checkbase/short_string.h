// The 255-byte string every text of the checkers lives in: a length and the
// bytes. Joining strings cuts the result at 255 bytes without notice.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace checkbase {

inline constexpr std::size_t MaxStringLength = 255;

// Positions in a string count from 0, as in `operator[]`, `erase`,
// `substring` and `find`.
struct ShortString {
    // What `find` returns for a needle that does not occur.
    static constexpr std::size_t NotFound = std::string_view::npos;

    std::uint8_t length = 0;
    // Only the first `length` bytes mean anything; the rest are left as
    // they are, so that making a string costs nothing.
    char bytes[MaxStringLength];

    constexpr ShortString() = default;

    // Keeps the first 255 bytes of the text.
    constexpr explicit ShortString(std::string_view text) { append(text); }

    constexpr std::size_t size() const { return length; }
    constexpr bool empty() const { return length == 0; }
    constexpr bool full() const { return length == MaxStringLength; }
    constexpr std::string_view view() const { return {bytes, length}; }

    // Zero-based byte access; the caller keeps the index below size().
    constexpr char operator[](std::size_t i) const { return bytes[i]; }
    constexpr char& operator[](std::size_t i) { return bytes[i]; }

    // Appending to a full string drops the byte.
    constexpr void append(char c) {
        if (length < MaxStringLength) bytes[length++] = c;
    }
    constexpr void append(std::string_view text) {
        for (char c : text) {
            if (full()) break;
            bytes[length++] = c;
        }
    }

    // Deletes `count` bytes at a zero-based position (clipped to the end).
    constexpr void erase(std::size_t position, std::size_t count = 1) {
        if (position >= length) return;
        if (count > length - position) count = length - position;
        for (std::size_t i = position; i + count < length; ++i) bytes[i] = bytes[i + count];
        length = static_cast<std::uint8_t>(length - count);
    }

    // Puts a byte in front; a full string loses its last byte.
    constexpr void prepend(char c) {
        std::size_t keep = full() ? MaxStringLength - 1 : length;
        for (std::size_t i = keep; i > 0; --i) bytes[i] = bytes[i - 1];
        bytes[0] = c;
        length = static_cast<std::uint8_t>(keep + 1);
    }

    // Position of the first occurrence of `needle`, NotFound when absent (an
    // empty needle is found at position 0 of any string).
    constexpr std::size_t find(std::string_view needle) const { return view().find(needle); }
    constexpr bool contains(std::string_view needle) const { return view().find(needle) != std::string_view::npos; }

    // The bytes from a zero-based position, at most `count` of them.
    constexpr ShortString substring(std::size_t position, std::size_t count) const {
        ShortString result;
        if (position < length) result.append(view().substr(position, count));
        return result;
    }

    constexpr operator std::string_view() const { return view(); }

    friend constexpr bool operator==(const ShortString& a, const ShortString& b) { return a.view() == b.view(); }
};

// A plain string literal used as a library text: only ASCII characters (the
// same bytes in CP866 and UTF-8) and at most 255 of them, checked when it
// compiles. `token == "IMPOSSIBLE"` and `finish(WrongAnswer, "Too short")`
// take one; a text with other letters is written "..."_cp866.
struct PlainText {
    std::string_view text;

    template <std::size_t N>
    consteval PlainText(const char (&literal)[N]) : text(literal, N - 1) {  // NOLINT: a literal converts implicitly
        static_assert(N - 1 <= MaxStringLength, "a plain text literal is longer than 255 bytes");
        for (std::size_t i = 0; i + 1 < N; ++i) {
            if (static_cast<unsigned char>(literal[i]) >= 0x80) plainTextHasANonAsciiCharacterUseCp866Literal();
        }
    }

private:
    // Reached only by a literal with another letter; being no constant
    // expression, it stops the compilation, and its name says why.
    static void plainTextHasANonAsciiCharacterUseCp866Literal() {}
};

// A string and a plain literal: `token == "IMPOSSIBLE"`.
constexpr bool operator==(const ShortString& text, PlainText literal) { return text.view() == literal.text; }

// Joining: the left text followed by the right one, cut at 255 bytes
// without notice.
constexpr ShortString operator+(ShortString left, std::string_view right) {
    left.append(right);
    return left;
}
constexpr ShortString operator+(ShortString left, const ShortString& right) {
    left.append(right.view());
    return left;
}
constexpr ShortString operator+(ShortString left, char right) {
    left.append(right);
    return left;
}

// For the algorithms stated with positions counted from 1 (0 before the
// first byte): the position of the first occurrence of `needle` counted
// from 1, 0 when absent.
constexpr std::size_t findFromOne(const ShortString& text, std::string_view needle) {
    std::size_t at = text.find(needle);
    return at == ShortString::NotFound ? 0 : at + 1;
}

// Decimal text of a value: no padding, "-" before a negative value.
constexpr ShortString decimalText(std::int64_t value) {
    char digits[24] = {};
    std::size_t count = 0;
    std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    ShortString text;
    if (value < 0) text.append('-');
    while (count > 0) text.append(digits[--count]);
    return text;
}

}  // namespace checkbase
