// Character, token, line and integer reading with a one-character
// look-ahead. Past the end the look-ahead stays EndMarker.
#include "checkbase/library_texts.h"
#include "checkbase/look_ahead.h"
#include "checkbase/number_syntax.h"
#include "legacycore/legacycore.h"

namespace legacycore {

void CheckStream::nextChar() {
    if (atEnd()) return;
    if (!checkbase::loadLookAhead(file, current)) fault(Fail, checkbase::texts().legacyReadError + name);
}

void CheckStream::skipChars(const CharSet& set) {
    while (!atEnd() && set.contains(current)) nextChar();
}

ShortString CheckStream::readToken(const CharSet& skipSet, const CharSet& stopSet) {
    skipChars(skipSet);
    if (atEnd()) fault(PresentationError, checkbase::texts().legacyUnexpectedEnd);
    ShortString text;
    while (!atEnd() && !stopSet.contains(current)) {
        if (text.full()) tooLong();
        text.append(static_cast<char>(current));
        nextChar();
    }
    return text;
}

void CheckStream::tooLong() {
    const checkbase::LibraryTexts& texts = checkbase::texts();
    const bool naming = texts.longTokenNamesFile && role == OutputRole;
    fault(PresentationError, naming ? texts.legacyTokenTooLong + texts.inFile + name : texts.legacyTokenTooLong);
}

ShortString CheckStream::readLine() {
    ShortString text = readToken(NoChars, LineEndChars);
    nextChar();  // the CR or LF that ended the line
    // With bare LF line ends this also swallows an empty line that follows.
    if (current == '\n') nextChar();
    return text;
}

std::int32_t CheckStream::readInt32() {
    ShortString token = readToken(BlankChars, BlankChars);
    std::optional<std::int32_t> value = checkbase::parseInteger(token);
    if (!value)
        fault(PresentationError, checkbase::texts().legacyInsteadOf + token + checkbase::texts().legacyExpectedInteger);
    return *value;
}

}  // namespace legacycore
