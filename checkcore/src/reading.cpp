// Character, token and line reading with a one-character look-ahead.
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
    while (!atEnd() && set.contains(current)) advance();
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
        text.append(static_cast<char>(current));
        advance();
    }
    return text;
}

ShortString CheckStream::readLine() {
    ShortString text = readToken(NoChars, LineEndChars);
    skipLine();
    return text;
}

bool CheckStream::seekEnd() {
    skipChars(BlankChars);
    return atEnd();
}

}  // namespace checkcore
