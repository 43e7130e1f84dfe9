// A set of 8-bit character values, and the two sets every reader shares.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace checkbase {

struct CharSet {
    std::uint64_t words[4] = {};

    constexpr CharSet() = default;
    constexpr CharSet(std::initializer_list<std::uint8_t> members) {
        for (std::uint8_t c : members) words[c >> 6] |= std::uint64_t{1} << (c & 63);
    }
    constexpr bool contains(std::uint8_t c) const {
        return (words[c >> 6] >> (c & 63)) & 1;
    }
    constexpr bool empty() const {
        return (words[0] | words[1] | words[2] | words[3]) == 0;
    }
};

// TAB, LF, CR and space: the one set of blanks.
inline constexpr CharSet BlankChars{9, 10, 13, 32};
inline constexpr CharSet LineEndChars{10, 13};
inline constexpr CharSet NoChars{};

// Membership in BlankChars in two operations, for the hot paths.
constexpr bool isBlankByte(std::uint8_t c) { return c <= 32 && ((std::uint64_t{0x100002600} >> c) & 1); }
// A blank or the end marker 26: the bytes that end a number's token.
constexpr bool endsNumberToken(std::uint8_t c) { return c <= 32 && ((std::uint64_t{0x104002600} >> c) & 1); }

// The character value a stream holds when it is at its end; a byte 26 in a
// file ends it.
inline constexpr std::uint8_t EndMarker = 26;

}  // namespace checkbase
