// Character, token and line reading with a one-character look-ahead.
//
// `current` is the look-ahead; the file's buffer holds the bytes after it.
// The loops below take bytes straight from the buffer and call `advance`
// only when it runs dry.
#include "checkbase/byte_scan.h"
#include "checkcore/checkcore.h"

namespace checkcore {

void CheckStream::advance() {
    int byte = file.readByte();
    if (byte >= 0) {
        current = static_cast<std::uint8_t>(byte);  // a byte 26 is the end
    } else if (byte == checkbase::InputFile::EndOfFile) {
        current = EndMarker;
    } else {
        fault(Fail, "Ошибка чтения файла"_cp866);
    }
}

std::uint8_t CheckStream::guardEnd() {
    if (atEnd()) fault(Fail, "Чтение после конца файла"_cp866);
    return current;
}

std::uint8_t CheckStream::nextChar() {
    std::uint8_t consumed = guardEnd();
    if (opened) advance();
    return consumed;
}

void CheckStream::skipChars(const CharSet& set) {
    if (checkbase::isBlankSet(set)) {
        skipBlanks();
        return;
    }
    while (!atEnd() && set.contains(current)) {
        // The look-ahead is in the set: pass the run that follows it in the
        // buffer, then take the byte that ended the run, or refill.
        const std::uint8_t* stop = checkbase::skipSetBytes(file.next, file.end, set);
        if (stop != file.end) {
            current = *stop;
            file.next = stop + 1;
            return;
        }
        file.next = file.end;
        advance();
    }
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
        if (text.full()) fault(PresentationError, "Слишком длинная строка во входном файле"_cp866);
        text.bytes[text.length++] = static_cast<char>(current);
        if (file.next != file.end) {
            current = *file.next++;
        } else {
            advance();
        }
    }
    return text;
}

ShortString CheckStream::readLine() {
    ShortString text = readToken(NoChars, LineEndChars);
    skipLine();
    return text;
}

void CheckStream::skipBlanks() {
    while (!atEnd() && BlankChars.contains(current)) {
        const std::uint8_t* stop = checkbase::skipBlankBytes(file.next, file.end);
        if (stop != file.end) {
            current = *stop;
            file.next = stop + 1;
            return;
        }
        file.next = file.end;
        advance();
    }
}

}  // namespace checkcore
