// Integer and real reading on top of the token reader.
#include "checkbase/library_texts.h"
#include "checkbase/number_syntax.h"
#include "checkcore/checkcore.h"
#include "checkcore/int16_runs.h"

namespace checkcore {

std::string_view CheckStream::numberToken(const ShortString& expected, ShortString& spill) {
    skipChars(BlankChars);
    if (atEnd()) fault(PresentationError, checkbase::texts().unexpectedEndExpected + expected);
    // The look-ahead is the byte just before file.next in the buffer, so a
    // token that ends inside the buffer can be taken where it stands.
    const std::uint8_t* start = file.next - 1;
    const std::uint8_t* stop = file.next;
    const std::uint8_t* limit =
        file.end - start > static_cast<std::ptrdiff_t>(MaxTokenLength) ? start + MaxTokenLength + 1 : file.end;
    while (stop != limit && !checkbase::endsNumber(*stop)) ++stop;
    if (stop != file.end && stop - start <= static_cast<std::ptrdiff_t>(MaxTokenLength)) {
        current = *stop;
        file.next = stop + 1;
        return {reinterpret_cast<const char*>(start), static_cast<std::size_t>(stop - start)};
    }
    spill = readToken(NoChars, BlankChars);
    return spill.view();
}

void CheckStream::notANumber(std::string_view token, const ShortString& expected) {
    fault(PresentationError, checkbase::texts().insteadOf + token + checkbase::texts().expectedAfter + expected);
}

std::int32_t CheckStream::readInt32Token() {
    ShortString spill;
    std::string_view token = numberToken(checkbase::texts().integerWords, spill);
    std::optional<std::int32_t> value = checkbase::parseInteger(token);
    if (!value) notANumber(token, checkbase::texts().integerWords);
    return *value;
}

std::size_t CheckStream::readInt16Run(std::int16_t* values, std::size_t capacity) {
    std::size_t count = 0;
    return readInt16Run(capacity, [values, &count](const std::int16_t* group, std::size_t groupCount) {
        for (std::size_t i = 0; i < groupCount; ++i) values[count++] = group[i];
    });
}

bool Int16Reader::refill() {
    next = 0;
    count = stream.readInt16Run(values, Capacity);
    if (count == 0) {
        if (stream.seekEnd()) return false;
        values[count++] = stream.readInt16();
    }
    return true;
}

long double CheckStream::readReal() {
    ShortString spill;
    std::string_view token = numberToken(checkbase::texts().realWords, spill);
    std::optional<long double> value = checkbase::parseReal(token);
    if (!value) notANumber(token, checkbase::texts().realWords);
    return *value;
}

}  // namespace checkcore
