// What both dialects of the checker library share about their three input
// streams: whose file each one reads, the longest token, and how the files
// named on the command line are opened.
#pragma once

#include <cstddef>
#include <cstdint>

#include "checkbase/cp866.h"
#include "checkbase/front_end.h"
#include "checkbase/library_texts.h"
#include "checkbase/platform.h"
#include "checkbase/short_string.h"

namespace checkbase {

// The longest token or line a reader accepts.
inline constexpr std::size_t MaxTokenLength = MaxStringLength;

// Whose file a stream reads: a fault in the contestant's output is the
// contestant's, a fault in the other two is a fail that names the file.
enum class StreamRole : std::uint8_t { InputRole = 0, OutputRole = 1, AnswerRole = 2 };

// The comment of the fail for a file that the machine could not open or
// whose size it could not learn, followed by the file's name.
inline constexpr ShortString OpeningErrorText = "Ошибка открытия файла "_cp866;

// A FIFO that nobody writes to: as the contestant's output an empty file
// (the contestant's program never makes the checker wait), as the test
// input or the jury's answer a file that cannot be opened (an empty one
// would be judged as if the jury had meant it).
inline IdleFifo idleFifoOf(StreamRole role) {
    return role == StreamRole::OutputRole ? IdleFifo::ReadsEmpty : IdleFifo::Missing;
}

// A place in a file: the line (lines end with LF) and the byte in it, both
// counted from 1.
struct TextPosition {
    std::int64_t line = 1;
    std::int64_t column = 1;
};

// Where a stream's look-ahead byte stands in its file (after the last byte
// once the file has ended).
TextPosition positionOf(const InputFile& file);
// "line 3, column 5" in the texts chosen ("строка 3, позиция 5").
ShortString positionText(const TextPosition& position);

// Opens the named file into `file` for a stream of the role.
FileOpening openNamed(const ShortString& name, StreamRole role, InputFile& file);

// Opens the file that command-line argument `index` names, at any length,
// into `file` and sets `name` to the name as comments show it, cut at 255
// bytes.
FileOpening openArgument(int index, StreamRole role, ShortString& name, InputFile& file);

// Opens what a judging system's front end gives into `file`: a path of any
// length, or a descriptor already open. A descriptor that cannot be read is
// a fault of the machine: the judging system handed it over, not the
// contestant.
FileOpening openSource(const StreamSource& source, StreamRole role, InputFile& file);

}  // namespace checkbase
