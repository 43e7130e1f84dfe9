#include "checkbase/byte_scan.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace checkbase {

namespace {

constexpr bool isBlank(std::uint8_t c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

}  // namespace

const std::uint8_t* skipBlankBytes(const std::uint8_t* p, const std::uint8_t* end) {
    if (p != end && !isBlank(*p)) return p;  // most runs between numbers are short
#if defined(__SSE2__)
    // Sixteen bytes a step: a lane is set where the byte is one of the four
    // blanks; the first clear lane is the first non-blank.
    const __m128i space = _mm_set1_epi8(' ');
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    const __m128i tab = _mm_set1_epi8('\t');
    while (end - p >= 16) {
        __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i blank = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, space), _mm_cmpeq_epi8(block, lineFeed)),
                                     _mm_or_si128(_mm_cmpeq_epi8(block, carriageReturn), _mm_cmpeq_epi8(block, tab)));
        unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(blank));
        if (mask != 0xFFFF) return p + __builtin_ctz(~mask);
        p += 16;
    }
#endif
    while (p != end && isBlank(*p)) ++p;
    return p;
}

const std::uint8_t* skipSetBytes(const std::uint8_t* p, const std::uint8_t* end, const CharSet& set) {
    while (p != end && *p != EndMarker && set.contains(*p)) ++p;
    return p;
}

}  // namespace checkbase
