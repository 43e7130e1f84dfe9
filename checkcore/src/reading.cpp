// Character, token and line reading with a one-character look-ahead.
//
// `current` is the look-ahead; the file's buffer holds the bytes after it.
// The loops below take bytes straight from the buffer and call `advance`
// only when it runs dry.
#include "checkbase/byte_scan.h"
#include "checkbase/library_texts.h"
#include "checkbase/look_ahead.h"
#include "checkcore/checkcore.h"

namespace checkcore {

void CheckStream::advance() {
    if (!checkbase::loadLookAhead(file, current)) fault(Fail, checkbase::texts().readError);
}

std::uint8_t CheckStream::guardEnd() {
    if (atEnd()) fault(Fail, checkbase::texts().readPastEnd);
    return current;
}

std::uint8_t CheckStream::nextChar() {
    std::uint8_t consumed = guardEnd();
    if (opened) advance();
    return consumed;
}

void CheckStream::takeLookAheadAt(const std::uint8_t* at) {
    if (at != file.end) {
        current = *at;
        file.next = at + 1;
    } else {
        file.next = file.end;
        advance();
    }
}

// While the look-ahead is in the set, the run that follows it in the buffer
// is passed in one scan; the byte that ended it becomes the look-ahead.
void CheckStream::skipChars(const CharSet& set) {
    if (checkbase::isBlankSet(set)) {
        skipBlanks();
        return;
    }
    while (!atEnd() && set.contains(current)) takeLookAheadAt(checkbase::skipSetBytes(file.next, file.end, set));
}

void CheckStream::skipBlanks() {
    while (!atEnd() && checkbase::isBlankByte(current)) takeLookAheadAt(checkbase::skipBlankBytes(file.next, file.end));
}

void CheckStream::skipLine() {
    while (!atEnd() && current != '\n' && current != '\r') advance();
    if (!atEnd() && current == '\r') advance();
    if (!atEnd() && current == '\n') advance();
}

ShortString CheckStream::readToken(const CharSet& skipSet, const CharSet& stopSet) {
    skipChars(skipSet);
    ShortString text;
    while (!atEnd() && !stopSet.contains(current)) {
        if (text.full()) tooLong();
        text.bytes[text.length++] = static_cast<char>(current);
        if (file.next != file.end) {
            current = *file.next++;
        } else {
            advance();
        }
    }
    return text;
}

void CheckStream::tooLong() {
    const checkbase::LibraryTexts& texts = checkbase::texts();
    const bool naming = texts.longTokenNamesFile && role == OutputRole;
    fault(PresentationError, naming ? texts.tokenTooLong + texts.inFile + name : texts.tokenTooLong);
}

ShortString CheckStream::readLine() {
    ShortString text = readToken(NoChars, LineEndChars);
    skipLine();
    return text;
}

}  // namespace checkcore
