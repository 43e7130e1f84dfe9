// The checker library: start-up, the three input streams, reading with
// uniform fault reporting, and the one way a run ends, `finish`.
//
// A checker program defines `runChecker`; the library's main records the
// command line, runs `startChecker` and then calls it. Every read either
// returns valid data or ends the run itself: a fault in the contestant's
// output is the contestant's (presentation error, or the code the reader
// gives), a fault in the test input or the jury's answer is a fail that
// names the file.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

#include "checkbase/char_set.h"
#include "checkbase/cp866.h"
#include "checkbase/front_end.h"
#include "checkbase/library_texts.h"
#include "checkbase/platform.h"
#include "checkbase/short_string.h"
#include "checkbase/streams.h"
#include "checkbase/value_checks.h"

namespace checkcore {

// The shared types and sets (checkbase/char_set.h, short_string.h,
// streams.h), the CP866 literals ("..."_cp866, checkbase/cp866.h), the
// texts of numbers and positions and the checks of checkbase/value_checks.h,
// under the library's own names.
using checkbase::BlankChars;
using checkbase::CharSet;
using checkbase::decimalText;
using checkbase::EndMarker;
using checkbase::LineEndChars;
using checkbase::MaxTokenLength;
using checkbase::NoChars;
using checkbase::PlainText;
using checkbase::positionText;
using checkbase::realText;
using checkbase::ShortString;
using checkbase::TextPosition;
using checkbase::withinTolerance;
using namespace checkbase::literals;

// A comment given as a std::string or std::string_view: its bytes as they
// are (ASCII, or CP866), the first 255 of them.
template <class Text>
concept StringComment = std::is_convertible_v<const Text&, std::string_view> && !std::is_same_v<Text, ShortString> &&
                        !std::is_array_v<Text> && !std::is_pointer_v<Text>;

// 0 accepted (if only blanks follow in the output), 1 wrong answer,
// 2 presentation error, 5 fail, 6 + n partial credit n; 3 and 4 are
// reported as a fail.
using VerdictCode = std::int8_t;

inline constexpr VerdictCode Accepted = 0;
inline constexpr VerdictCode WrongAnswer = 1;
inline constexpr VerdictCode PresentationError = 2;
inline constexpr VerdictCode Fail = 5;

// Whose file a stream reads (InputRole, OutputRole, AnswerRole): a fault in
// the contestant's output is the contestant's, a fault in the other two is a
// fail that names the file.
using checkbase::StreamRole;
using enum checkbase::StreamRole;

// One input file with a one-character look-ahead. Every reader either
// returns valid data or ends the run through `fault`; none returns an error.
// The blanks are TAB, LF, CR and space (BlankChars); a byte 26 in the file
// ends it.
struct CheckStream {
    // The file's name as given (at most 255 bytes), used in comments.
    ShortString name;
    // Whose file this is; decides the verdict of a fault (see `fault`).
    StreamRole role = InputRole;
    // The next character not yet consumed, or EndMarker at the end.
    std::uint8_t current = EndMarker;
    // The open file and its read buffer; the readers below are the way to
    // read it.
    checkbase::InputFile file;
    // Whether `file` was opened; only then is it read and closed.
    bool opened = false;
    // The file's size in bytes, learned when it opens; 0 when it did not.
    // The library never reads it: learning it is what turns a file whose
    // size cannot be learned into a fail, and a checker may size its work by
    // it. It stays part of the stream's public record.
    std::int32_t size = 0;
    // How opening the file went. A test input or jury answer that did not
    // open ends the run at the first operation that reads it.
    checkbase::FileOpening opening = checkbase::FileOpening::Opened;

    // Opens the named file. A contestant's output that cannot be opened ends
    // the run: a presentation error when it is missing, a fail when the
    // machine failed to open it. Any other stream that cannot be opened is
    // at its end, and reading it is a fail: "Отсутствует файл " + name, or
    // "Ошибка открытия файла " + name for a fault of the machine.
    void open(const ShortString& fileName, StreamRole streamRole);
    // open on the file that command-line argument `index` names, by the
    // whole argument; `name` is the argument cut at 255 bytes.
    void openArgument(int index, StreamRole streamRole);
    // The same, for a stream a judging system's front end gives (a path of
    // any length or standard input); a descriptor that cannot be read is a
    // fault of the machine, since the judging system gave it.
    void open(const checkbase::StreamSource& source, StreamRole streamRole);
    // Closes the file if it is open; closing twice, or a stream never
    // opened, does nothing.
    void close();
    // Ends the run: the code and comment as given for the contestant's
    // output, otherwise a fail with " (" name ")" after the comment.
    [[noreturn]] void fault(VerdictCode code, const ShortString& comment);
    [[noreturn]] void fault(VerdictCode code, PlainText comment) { fault(code, ShortString(comment.text)); }
    template <StringComment Text>
    [[noreturn]] void fault(VerdictCode code, const Text& comment) {
        fault(code, ShortString(std::string_view(comment)));
    }
    // Makes `current` the end marker (true) or a blank (false): the state of
    // a stream just opened, before its first character is loaded.
    void setEnd(bool atEndNow);

    // Whether the stream is at its end; for a file that did not open, the
    // fail above.
    bool atEnd() {
        if (current != EndMarker) return false;
        if (opening != checkbase::FileOpening::Opened) unopened();
        // A byte 26 ends the file, unless the program chose it to be data.
        return !checkbase::librarySettings.byte26IsData || file.ended;
    }
    // The look-ahead character, not consumed. At the end: the fail "Чтение
    // после конца файла" (on every stream, the output's too).
    std::uint8_t guardEnd();
    // Consumes and returns the look-ahead character; the next byte becomes
    // the look-ahead. At the end: the fail of guardEnd; a read error is the
    // fail "Ошибка чтения файла".
    std::uint8_t nextChar();
    // Consumes characters while the look-ahead is in `set`; stops at the
    // first one that is not, or at the end. Never faults for lack of data.
    void skipChars(const CharSet& set);
    // Consumes the rest of the line and one line end (CR LF, CR or LF; LF CR
    // is a line end and the start of an empty line). Nothing at the end.
    void skipLine();
    // Skips `skipSet`, then takes characters up to the first one in
    // `stopSet`, which stays the look-ahead, or up to the end. Empty when
    // nothing is there. A 256th character is the fault "Слишком длинная
    // строка во входном файле" (code 2).
    ShortString readToken(const CharSet& skipSet, const CharSet& stopSet);
    // The rest of the line without its line end, which is consumed
    // (skipLine); leading and trailing blanks are kept. Empty at the end,
    // every time. A line of more than 255 characters: readToken's fault.
    ShortString readLine();
    // Skips blanks and tells whether the stream is then at its end. The
    // one way to read "up to the end".
    bool seekEnd();

    // Skips blanks and reads one blank-delimited integer: an optional + or
    // -, then decimal digits within -2147483648..2147483647 or $ and at most
    // 32 significant hexadecimal bits (two's complement). The blank after it
    // stays the look-ahead. Faults (code 2): only blanks left, "Неожиданный
    // конец файла, ожидалось целое число"; a token that is not such an
    // integer, "Вместо "<token>" ожидалось целое число"; a token of more than
    // 255 characters, readToken's.
    std::int32_t readInt32();
    // readInt32, then a value outside -32768..32767 is the fault "Слишком
    // большое число (ожидалось Integer)" (code 2).
    std::int16_t readInt16();
    // As readInt32 for a real: an optional sign, digits with an optional
    // point (".5", "5." and "." are valid), an optional exponent E or e in
    // the integer syntax within -4998..4998; the nearest extended value. The
    // faults say "вещественное число" where readInt32's say "целое число";
    // an overflow is not a real, an underflow reads as 0 or a denormal.
    long double readReal();
    // readInt32, then a value outside low..high is a wrong answer (a fail in
    // the jury's files) that names it: "<what>: <value> is not in
    // <low>..<high>", e.g. "vertex 7: 0 is not in 1..6".
    std::int32_t readInt32In(const ShortString& what, std::int32_t low, std::int32_t high);
    // Skips blanks and tells where the next token starts (line and column,
    // from 1), for a comment about it: positionText(position) is "line 3,
    // column 5". Not for a stream read through an Int16Reader.
    TextPosition nextTokenPosition() {
        skipBlanks();
        return checkbase::positionOf(file);
    }

    // Reads up to `capacity` integers as repeated `readInt16` calls would,
    // stopping at the end (where seekEnd is true) or before the first
    // token that is not a plain decimal `readInt16` takes without a fault,
    // which is left unread for the caller's own reader. Returns how many it
    // read. For checkers that read millions of numbers.
    std::size_t readInt16Run(std::int16_t* values, std::size_t capacity);
    // The same run, handed to `take(const std::int16_t* group, std::size_t
    // count)` a few numbers at a time as they are converted, inline in the
    // caller's loop (checkcore/int16_runs.h): the caller's work on one
    // group then overlaps the converting of the next.
    template <class Take>
    std::size_t readInt16Run(std::size_t capacity, Take&& take);

private:
    // Takes the outcome of opening `file`: loads the first character, or
    // makes the stream one that did not open.
    void takeOpening(checkbase::FileOpening outcome);
    // Ends the run for a file that did not open.
    [[noreturn]] void unopened();
    // The fault of a token or line of more than 255 characters.
    [[noreturn]] void tooLong();
    // Moves the look-ahead to the next byte of the file.
    void advance();
    // Makes the buffer's byte at `at` the look-ahead, every byte before it
    // consumed; at the end of the buffer, the first byte of the next block.
    void takeLookAheadAt(const std::uint8_t* at);
    // Skips blanks and takes the blank-delimited token of a number that
    // must be there (`expected` names it in the message at the end). The
    // view is into the read buffer when the whole token lies in it, else
    // into `spill`.
    std::string_view numberToken(const ShortString& expected, ShortString& spill);
    [[noreturn]] void notANumber(std::string_view token, const ShortString& expected);
    // The general integer reader; readInt32 takes a shortcut for plain
    // decimal tokens that lie in the buffer and comes here for the rest.
    std::int32_t readInt32Token();
    void skipBlanks();
};

// Reads a stream's integers ahead in runs (CheckStream::readInt16Run), so
// that long lists of numbers cost little. It answers seekEnd and readInt16
// exactly as the stream itself would, faults included: what a run cannot
// take goes through the stream's own readInt16, in its place. Once it is
// used, the stream is read only through it, and a checker accepts only
// after its seekEnd is true (the numbers it holds are not yet consumed).
struct Int16Reader {
    // How many numbers one run reads ahead.
    static constexpr std::size_t Capacity = 4096;

    // The stream read, and the numbers read ahead: values[next..count) are
    // not yet handed out. Read only through the operations below.
    CheckStream& stream;
    std::size_t next = 0;
    std::size_t count = 0;
    std::int16_t values[Capacity];

    explicit Int16Reader(CheckStream& source) : stream(source) {}

    // The stream's seekEnd, with the numbers held counted as unread.
    bool seekEnd() { return next == count && stream.seekEnd(); }
    // The stream's readInt16: the next number, with its faults.
    std::int16_t readInt16() { return next != count || refill() ? values[next++] : stream.readInt16(); }
    // The numbers that follow, as many as come at once: those the reader
    // holds, or else the next run (a number a run cannot take is read alone,
    // through the stream's readInt16, in its place and with its faults).
    // Empty only at the end, where seekEnd is true. Valid until the next call.
    std::span<const std::int16_t> readBatch() {
        if (next == count && !refill()) return {};
        std::span<const std::int16_t> batch(values + next, count - next);
        next = count;
        return batch;
    }

    // The same batch handed to `take` as CheckStream::readInt16Run hands
    // it, a few numbers at a time (checkcore/int16_runs.h); false at the end.
    template <class Take>
    bool readBatch(Take&& take);

private:
    // Reads the next run into `values`; false at the end.
    bool refill();
};

// The three streams of a run, opened before runChecker is called: the
// test's input (InputRole), the contestant's output (OutputRole) and the
// jury's answer (AnswerRole).
extern CheckStream testInput;
extern CheckStream contestantOutput;
extern CheckStream juryAnswer;
// The own protocol's result file; empty when the verdict goes to the console
// (always in a judging system's build).
extern ShortString resultFileName;

// The own protocol's start-up (defined by its front end, checkcore_own):
// validates the command line "input output answer [result]", records
// resultFileName and opens the three streams.
void startChecker();
// Opens the three streams a judging system's front end gives.
void startChecker(const checkbase::StreamSources& sources);

// Ends the run with a verdict. Code 0 first skips blanks in the contestant's
// output: anything else left there makes it a presentation error with
// "Лишняя информация в выходном файле"; 3 and 4 become a fail with
// "Неверный код результата проверки". Then the streams are closed (not
// after a fail) and the settled verdict goes to the front end linked in
// (checkbase::reportVerdict), which reports it and ends the process.
[[noreturn]] void finish(VerdictCode code, const ShortString& comment);
// finish with a plain ASCII literal or a std::string / std::string_view.
[[noreturn]] inline void finish(VerdictCode code, PlainText comment) { finish(code, ShortString(comment.text)); }
template <StringComment Text>
[[noreturn]] void finish(VerdictCode code, const Text& comment) {
    finish(code, ShortString(std::string_view(comment)));
}
// Helper of finish: records the verdict description and the colour the
// console shows it in.
void showVerdictText(checkbase::ConsoleColour colour, const ShortString& text);
// Helper of finish: makes the verdict a fail with this comment and empties
// resultFileName (a fail is always shown on the console).
void failNow(const ShortString& text);
// The test input breaks the problem's rules (a count beyond its limits, a
// repeated edge, a phrase the steps cannot evaluate): the jury's fault.
[[noreturn]] inline void faultyTest() { finish(Fail, checkbase::texts().faultyTest); }

// The values of a list all differ; else the first that repeats an earlier
// one ends the run through the stream's fault, a wrong answer (a fail in the
// jury's files): "<what> 5: 3, the same as <what> 2".
void requireDistinct(CheckStream& stream, std::span<const std::int32_t> values, const ShortString& what);
// The values of a list are a permutation of 1..n (n its length); else the
// first that is out of range or repeats ends the run as above.
void requirePermutation(CheckStream& stream, std::span<const std::int32_t> values, const ShortString& what);

// The size in bytes of a named file (clipped to the 32-bit range); a file
// whose size cannot be learned is the fail "Ошибка открытия файла " + name.
std::int32_t fileSizeOf(const ShortString& fileName);

// ---- Shortcuts of the hot paths, inline ------------------------------------

inline bool CheckStream::seekEnd() {
    if (checkbase::isBlankByte(current)) {
        // Numbers are mostly parted by one blank: take the byte after it here.
        if (file.next != file.end && !checkbase::isBlankByte(*file.next)) {
            current = *file.next++;
        } else {
            skipBlanks();
        }
    }
    return atEnd();
}

inline std::int32_t CheckStream::readInt32() {
    seekEnd();
    // An unsigned decimal of at most ten digits followed, still inside the
    // buffer, by a blank or a byte 26: the same value the general reader
    // gives, without copying the token. The NUL after the buffer's bytes
    // stops the digit loop at the end of the block.
    unsigned digit = current - unsigned{'0'};
    if (digit < 10) {
        const std::uint8_t* p = file.next;
        std::uint64_t value = digit;
        while ((digit = *p - unsigned{'0'}) < 10) {
            value = value * 10 + digit;
            ++p;
        }
        if (p != file.end && checkbase::endsNumber(*p) && p - file.next < 10 && value <= 2147483647u) {
            current = *p;
            file.next = p + 1;
            return static_cast<std::int32_t>(value);
        }
    }
    return readInt32Token();
}

inline std::int16_t CheckStream::readInt16() {
    std::int32_t value = readInt32();
    if (value < -32768 || value > 32767) fault(PresentationError, checkbase::texts().numberTooLarge);
    return static_cast<std::int16_t>(value);
}

}  // namespace checkcore

// Defined by every checker program: its main routine, run after start-up.
// It ends the run through `finish`; one that returns ends the run as a fail
// saying that the checker gave no verdict.
void runChecker();
