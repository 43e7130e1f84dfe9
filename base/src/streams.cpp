#include "checkbase/streams.h"

#include <algorithm>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

#include "checkbase/reading_place.h"

namespace checkbase {

FileOpening openNamed(const ShortString& name, StreamRole role, InputFile& file) {
    return file.open(name, idleFifoOf(role));
}

FileOpening openArgument(int index, StreamRole role, ShortString& name, InputFile& file) {
    name = argument(index);
    // Opened by the argument whole, as the system gave it, not by the name:
    // the name is cut at 255 bytes, and on Windows it is in the OEM code
    // page, which may lack some of the path's letters.
    return file.openPath(argumentText(index), idleFifoOf(role));
}

FileOpening openSource(const StreamSource& source, StreamRole role, InputFile& file) {
    FileOpening outcome = file.open(source, idleFifoOf(role));
    if (source.path == nullptr && outcome == FileOpening::Missing) return FileOpening::MachineFault;
    return outcome;
}

namespace {

// The LF bytes in [p, end): 16 at a time where SSE2 is (every x86-64), so
// that counting a block costs a few microseconds.
std::int64_t countLineEnds(const std::uint8_t* p, const std::uint8_t* end) {
    std::int64_t count = 0;
#if defined(__x86_64__)
    const __m128i lineEnd = _mm_set1_epi8('\n');
    constexpr std::ptrdiff_t Rounds = 255;  // a byte counter's most
    constexpr std::ptrdiff_t Stretch = Rounds * 16;
    while (end - p >= Stretch) {
        // Up to 255 rounds of 16 bytes add into byte counters, then summed.
        __m128i counters = _mm_setzero_si128();
        for (std::ptrdiff_t round = 0; round < Rounds; ++round, p += 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            counters = _mm_sub_epi8(counters, _mm_cmpeq_epi8(block, lineEnd));
        }
        const __m128i sums = _mm_sad_epu8(counters, _mm_setzero_si128());
        count += _mm_cvtsi128_si64(sums) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums));
    }
#endif
    return count + std::count(p, end, std::uint8_t{'\n'});
}

}  // namespace

int InputFile::nextBlock() {
    const std::uint8_t* const start = buffer;
    if (next != nullptr && end != start) {
        const std::int64_t lines = countLineEnds(start, end);
        if (lines != 0) {  // a block of one long line is not scanned again
            linesBefore += lines;
            const std::uint8_t* lastLineEnd = end;
            while (lastLineEnd[-1] != '\n') --lastLineEnd;
            lineStartBefore = bytesBefore + (lastLineEnd - start);
        }
        bytesBefore += end - start;
        next = end = buffer;
    }
    return refill();
}

TextPosition positionOf(const InputFile& file) {
    // The look-ahead is the byte before `next`, unless the file has ended.
    const std::uint8_t* const start = file.buffer;
    const std::uint8_t* at = file.next == nullptr ? start : file.next;
    if (!file.ended && at != start) --at;
    TextPosition position{.line = file.linesBefore + 1, .column = 0};
    std::int64_t lineStart = file.lineStartBefore;
    for (const std::uint8_t* p = start; p != at; ++p) {
        if (*p == '\n') {
            ++position.line;
            lineStart = file.bytesBefore + (p - start) + 1;
        }
    }
    position.column = file.bytesBefore + (at - start) - lineStart + 1;
    return position;
}

ShortString positionText(const TextPosition& position) {
    return texts().lineWord + decimalText(position.line) + texts().columnWord + decimalText(position.column);
}

}  // namespace checkbase

namespace checkbase {

constinit OutputPlaceListener outputPlaceListener = nullptr;

}  // namespace checkbase
