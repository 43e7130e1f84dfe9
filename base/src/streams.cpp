#include "checkbase/streams.h"

#include <algorithm>

namespace checkbase {

FileOpening openNamed(const ShortString& name, StreamRole role, InputFile& file) {
    return file.open(name, idleFifoOf(role));
}

FileOpening openArgument(int index, StreamRole role, ShortString& name, InputFile& file) {
    bool cut = false;
    name = argument(index, &cut);
    // Opened by the argument as the system gave it, not by the name: on
    // Windows the name is in the OEM code page, which may lack some of the
    // path's letters.
    return cut ? FileOpening::Missing : file.openPath(argumentText(index), idleFifoOf(role));
}

FileOpening openSource(const StreamSource& source, StreamRole role, InputFile& file) {
    FileOpening outcome = file.open(source, idleFifoOf(role));
    if (source.path == nullptr && outcome == FileOpening::Missing) return FileOpening::MachineFault;
    return outcome;
}

int InputFile::nextBlock() {
    const std::uint8_t* const start = buffer;
    if (next != nullptr && end != start) {
        linesBefore += std::count(start, end, std::uint8_t{'\n'});
        const std::uint8_t* lastLineEnd = end;
        while (lastLineEnd != start && lastLineEnd[-1] != '\n') --lastLineEnd;
        if (lastLineEnd != start) lineStartBefore = bytesBefore + (lastLineEnd - start);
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
