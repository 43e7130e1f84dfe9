/*
 * Turns arbitrary bytes into valid UTF-8 that can be shown, writing what is malformed or
 * unprintable as \x and two hex digits. One loop serves the three public forms, which differ in
 * how they treat line ends, TABs and backslashes. It takes one character at a time: its length is
 * checked first, and its code point is computed from a sequence that passed.
 */
#include "display_text.h"

#include <cstdint>

namespace batchjudge {

// The length in bytes of the UTF-8 character that text starts with, or 0 when it is malformed or
// cut short. The text must not be empty, as its first byte is read unchecked.
std::size_t sequenceLength(std::string_view text) {
    auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    std::uint8_t first = byte(0);
    if (first < 0x80) return 1;
    std::size_t length = first >= 0xC2 && first <= 0xDF   ? 2
                         : first >= 0xE0 && first <= 0xEF ? 3
                         : first >= 0xF0 && first <= 0xF4 ? 4
                                                          : 0;
    if (length == 0 || text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
    }
    std::uint8_t second = byte(1);
    if (first == 0xE0 && second < 0xA0) return 0;   // overlong
    if (first == 0xED && second >= 0xA0) return 0;  // surrogate
    if (first == 0xF0 && second < 0x90) return 0;   // overlong
    if (first == 0xF4 && second >= 0x90) return 0;  // beyond U+10FFFF
    return length;
}

namespace {

// What becomes of TAB, CR and LF, and of a backslash before an x.
enum class Form { Comment, Name, JsonName };

void appendEscape(std::string& text, std::uint8_t byte) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    text += "\\x";
    text += Hex[byte >> 4];
    text += Hex[byte & 0xF];
}

// Joins the payload bits without checking them, so the sequence must have passed sequenceLength.
// E2 80 8E gives 2 << 12 | 0 << 6 | 0x0E, which is U+200E.
std::uint32_t codePoint(std::string_view sequence) {
    auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<std::uint8_t>(sequence[i])); };
    switch (sequence.size()) {
        case 1: return byte(0);
        case 2: return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
        case 3: return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
        default: return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
    }
}

// The characters shown as the bytes they are made of: the C1 controls,
// the noncharacters U+FFFE and U+FFFF, which XML does not allow, and the
// bidirectional controls, which turn the text around them.
bool escapedCharacter(std::uint32_t point) {
    return (point >= 0x80 && point <= 0x9F) || point == 0xFFFE || point == 0xFFFF || point == 0x061C ||
           point == 0x200E || point == 0x200F || (point >= 0x202A && point <= 0x202E) ||
           (point >= 0x2066 && point <= 0x2069);
}

std::string escaped(std::string_view bytes, Form form) {
    std::string text;
    text.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::uint8_t byte = static_cast<std::uint8_t>(bytes[i]);
        bool lineEnd = byte == '\t' || byte == '\r' || byte == '\n';
        // In the Name form these three bytes go on to the control test below and are escaped.
        if (lineEnd && form != Form::Name) {
            if (form == Form::Comment) {
                if (byte == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
                byte = ' ';
            }
            text += static_cast<char>(byte);
            ++i;
            continue;
        }
        // Escaping this backslash keeps a name that contains the four characters \x01 apart from
        // one with the byte 01: the first becomes \x5Cx01, the second \x01.
        bool escapeLike = byte == '\\' && form != Form::Comment && i + 1 < bytes.size() && bytes[i + 1] == 'x';
        if (byte < 0x20 || byte == 0x7F || escapeLike) {
            appendEscape(text, byte);
            ++i;
            continue;
        }
        std::size_t length = sequenceLength(bytes.substr(i));
        if (length == 0 || escapedCharacter(codePoint(bytes.substr(i, length)))) {
            // Malformed: this byte alone; a character: each of its bytes.
            std::size_t count = length == 0 ? 1 : length;
            // After a malformed byte, reading resumes at the very next one, so E2 41 becomes \xE2A
            // and the letter is not lost.
            for (std::size_t k = 0; k < count; ++k) appendEscape(text, static_cast<std::uint8_t>(bytes[i + k]));
            i += count;
            continue;
        }
        text.append(bytes.substr(i, length));
        i += length;
    }
    return text;
}

}  // namespace

std::string displayText(std::string_view bytes) { return escaped(bytes, Form::Comment); }
std::string nameText(std::string_view bytes) { return escaped(bytes, Form::Name); }
std::string jsonNameText(std::string_view bytes) { return escaped(bytes, Form::JsonName); }

// Counts code points by skipping continuation bytes, so C3 A9 counts as one. Wide and combining
// characters count as one each too.
std::size_t displayWidth(std::string_view utf8) {
    std::size_t width = 0;
    for (char c : utf8) {
        if ((static_cast<std::uint8_t>(c) & 0xC0) != 0x80) ++width;
    }
    return width;
}

}  // namespace batchjudge
