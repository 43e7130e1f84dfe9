// Runs of plain integers converted inline in the caller's loop: for the
// checkers that read millions of numbers and work on each as it comes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "checkbase/blank_lanes.h"
#include "checkcore/checkcore.h"

namespace checkcore {

namespace runs {

// Takes eight single-digit numbers, each followed by one blank, from the 16
// bytes at p when that is what they hold, and stores their values. The
// common shape of long lists of small numbers, such as "1 2\n1 2\n...".
inline bool takeEightDigits(const std::uint8_t* p, std::int16_t* values) {
#if defined(__x86_64__)
    __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i digits = _mm_sub_epi8(block, _mm_set1_epi8('0'));
    __m128i isDigit = _mm_cmpeq_epi8(_mm_min_epu8(digits, _mm_set1_epi8(9)), digits);
    if (_mm_movemask_epi8(isDigit) != 0x5555 || _mm_movemask_epi8(checkbase::blankLanes(block)) != 0xAAAA) return false;
    // Each digit is the low byte of a 16-bit lane; the blank above it goes.
    __m128i lanes = _mm_and_si128(digits, _mm_set1_epi16(0x00FF));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(values), lanes);
    return true;
#else
    (void)p;
    (void)values;
    return false;
#endif
}

}  // namespace runs

template <class Take>
std::size_t CheckStream::readInt16Run(std::size_t capacity, Take&& take) {
    if (atEnd() || capacity == 0) return 0;
    // p is the first byte not yet taken: the look-ahead sits just before
    // file.next. The NUL after the buffer's bytes ends every scan.
    const std::uint8_t* p = file.next - 1;
    const std::uint8_t* const end = file.end;
    std::size_t count = 0;
    std::int16_t group[8];
    while (count < capacity) {
        while (checkbase::isBlankByte(*p)) ++p;
        // Groups of eight in a loop of their own: the caller's work on them
        // then keeps its values in registers from one group to the next.
        if (capacity - count >= 8 && end - p >= 16 && runs::takeEightDigits(p, group)) {
            do {
                take(static_cast<const std::int16_t*>(group), std::size_t{8});
                count += 8;
                p += 16;
                while (checkbase::isBlankByte(*p)) ++p;
            } while (capacity - count >= 8 && end - p >= 16 && runs::takeEightDigits(p, group));
            continue;
        }
        const std::uint8_t* q = p;
        unsigned value = 0;
        unsigned digit;
        while ((digit = *q - unsigned{'0'}) < 10 && q - p < 5) {
            value = value * 10 + digit;
            ++q;
        }
        // A number that stands wholly in the buffer, of at most five digits,
        // ended by a blank or a byte 26, and within the 16-bit range.
        if (q == p || q == end || !checkbase::endsNumber(*q) || value > 32767) break;
        group[0] = static_cast<std::int16_t>(value);
        take(static_cast<const std::int16_t*>(group), std::size_t{1});
        ++count;
        p = q;
    }
    takeLookAheadAt(p);
    return count;
}

template <class Take>
bool Int16Reader::readBatch(Take&& take) {
    if (next != count) {
        take(static_cast<const std::int16_t*>(values + next), count - next);
        next = count;
        return true;
    }
    if (stream.readInt16Run(Capacity, take) != 0) return true;
    if (stream.seekEnd()) return false;
    values[0] = stream.readInt16();
    take(static_cast<const std::int16_t*>(values), std::size_t{1});
    return true;
}

}  // namespace checkcore
