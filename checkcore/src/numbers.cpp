// Integer and real reading on top of the token reader.
#include "checkbase/number_syntax.h"
#include "checkcore/checkcore.h"

namespace checkcore {

namespace {

// Skips blanks and takes the blank-delimited token of a number that must be
// there; `expected` names the number in the messages.
ShortString numberToken(CheckStream& stream, const ShortString& expected) {
    stream.skipChars(BlankChars);
    if (stream.atEnd()) stream.fault(PresentationError, "Неожиданный конец файла, ожидалось "_cp866 + expected);
    return stream.readToken(NoChars, BlankChars);
}

[[noreturn]] void notANumber(CheckStream& stream, const ShortString& token, const ShortString& expected) {
    stream.fault(PresentationError, "Вместо \""_cp866 + token + "\" ожидалось "_cp866 + expected);
}

constexpr ShortString IntegerWords = "целое число"_cp866;
constexpr ShortString RealWords = "вещественное число"_cp866;

}  // namespace

std::int32_t CheckStream::readInt32() {
    ShortString token = numberToken(*this, IntegerWords);
    std::optional<std::int32_t> value = checkbase::parseInteger(token);
    if (!value) notANumber(*this, token, IntegerWords);
    return *value;
}

std::int16_t CheckStream::readInt16() {
    std::int32_t value = readInt32();
    if (value < -32768 || value > 32767) fault(PresentationError, "Слишком большое число (ожидалось Integer)"_cp866);
    return static_cast<std::int16_t>(value);
}

long double CheckStream::readReal() {
    ShortString token = numberToken(*this, RealWords);
    std::optional<long double> value = checkbase::parseReal(token);
    if (!value) notANumber(*this, token, RealWords);
    return *value;
}

}  // namespace checkcore
