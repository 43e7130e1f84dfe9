// The older dialect of the checker library: the same kinds of operation as
// the current one, with its own verdict numbering, result file, messages and
// end-of-stream rules.
//
// A program of this dialect defines `runChecker`; the library's main records
// the command line, runs `startChecker` and then calls it. A fault in the
// contestant's output ends the run with the code the reader gives (3, a
// presentation error, for malformed or missing data); a fault in the test
// input or the jury's answer is a fail (4) that names the file.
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

namespace legacycore {

// The shared types and sets, the CP866 literals ("..."_cp866), the texts
// of numbers and positions and the checks of checkbase/value_checks.h under
// the dialect's own names.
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

// 0 accepted (if only blanks follow in the output), 1 partial credit,
// 2 wrong answer, 3 presentation error, 4 fail, 5 extra output (reported
// as 3); any other code is reported as a fail.
using LegacyVerdictCode = std::int8_t;

inline constexpr LegacyVerdictCode Accepted = 0;
inline constexpr LegacyVerdictCode PartialCredit = 1;
inline constexpr LegacyVerdictCode WrongAnswer = 2;
inline constexpr LegacyVerdictCode PresentationError = 3;
inline constexpr LegacyVerdictCode Fail = 4;
inline constexpr LegacyVerdictCode ExtraOutput = 5;

// Whose file a stream reads (InputRole, OutputRole, AnswerRole): a fault in
// the contestant's output is the contestant's, a fault in the other two is a
// fail (4) that names the file.
using checkbase::StreamRole;
using enum checkbase::StreamRole;

// One input file with a one-character look-ahead. A stream whose file did
// not open is at its end from the start.
struct CheckStream {
    // The next character not yet consumed, or EndMarker at the end.
    std::uint8_t current = EndMarker;
    // The file and its read buffer; the readers below are the way to read it.
    checkbase::InputFile file;
    // The file's name as given (at most 255 bytes), used in comments.
    ShortString name;
    // Whose file this is; decides the verdict of a fault (see `fault`).
    StreamRole role = InputRole;
    // How opening the file went. A test input or jury answer that did not
    // open ends the run at the first operation that reads it.
    checkbase::FileOpening opening = checkbase::FileOpening::Opened;

    // Opens the named file. A contestant's output that cannot be opened ends
    // the run: a presentation error when it is missing, a fail when the
    // machine failed to open it. Any other stream that cannot be opened is
    // at its end, and reading it is a fail: " Отсутствует файл " + name, or
    // "Ошибка открытия файла " + name for a fault of the machine.
    void open(const ShortString& fileName, StreamRole streamRole);
    // open on the file that command-line argument `index` names, by the
    // whole argument; `name` is the argument cut at 255 bytes.
    void openArgument(int index, StreamRole streamRole);
    // The same, for a stream a judging system's front end gives (a path of
    // any length or standard input); a descriptor that cannot be read is a
    // fault of the machine, since the judging system gave it.
    void open(const checkbase::StreamSource& source, StreamRole streamRole);
    // Ends the run: the code and comment as given for the contestant's
    // output, otherwise a fail with " (" name ")" after the comment.
    [[noreturn]] void fault(LegacyVerdictCode code, const ShortString& comment);
    [[noreturn]] void fault(LegacyVerdictCode code, PlainText comment) { fault(code, ShortString(comment.text)); }
    template <StringComment Text>
    [[noreturn]] void fault(LegacyVerdictCode code, const Text& comment) {
        fault(code, ShortString(std::string_view(comment)));
    }

    // Whether the stream is at its end; for a file that did not open, the
    // fail above.
    bool atEnd() {
        if (current != EndMarker) return false;
        if (opening != checkbase::FileOpening::Opened) unopened();
        // A byte 26 ends the file, unless the program chose it to be data.
        return !checkbase::librarySettings.byte26IsData || file.ended;
    }
    // Moves the look-ahead one character on; at the end it does nothing. A
    // read error is the fail "Ошибка чтения " + name.
    void nextChar();
    // Moves on while the look-ahead is in `set` and the stream is not at its
    // end. Never faults for lack of data.
    void skipChars(const CharSet& set);
    // Skips the skip set, then takes characters up to the stop set (whose
    // character stays the look-ahead) or the end. A token must be there: the
    // end of the stream after skipping is the fault " Неожиданный конец
    // файла" (code 3), a 256th character " Слишком длинная строка во
    // входном файле" (code 3).
    ShortString readToken(const CharSet& skipSet, const CharSet& stopSet);
    // The rest of the line without its line end, which is consumed: the CR
    // or LF, then one more LF if one follows. The end of the stream is
    // readToken's fault; so is a line of more than 255 characters.
    ShortString readLine();
    // readToken with blanks as both sets, converted by the integer syntax of
    // checkcore's readInt32 (32 bits, decimal or $ hexadecimal). The end of
    // the stream is readToken's fault; a token that is not an integer is the
    // fault " Вместо "<token>" ожидалось дл. целое" (code 3).
    std::int32_t readInt32();
    // readInt32, then a value outside low..high is a wrong answer (a fail in
    // the jury's files) that names it: "<what>: <value> is not in
    // <low>..<high>", e.g. "vertex 7: 0 is not in 1..6".
    std::int32_t readInt32In(const ShortString& what, std::int32_t low, std::int32_t high);
    // Skips blanks and tells where the next token starts (line and column,
    // from 1), for a comment about it: positionText(position) is "line 3,
    // column 5".
    TextPosition nextTokenPosition() {
        skipChars(BlankChars);
        return checkbase::positionOf(file);
    }

private:
    // Takes the outcome of opening `file`: loads the first character, or
    // makes the stream one that did not open.
    void takeOpening(checkbase::FileOpening outcome);
    // Ends the run for a file that did not open.
    [[noreturn]] void unopened();
    // The fault of a token or line of more than 255 characters.
    [[noreturn]] void tooLong();
};

// The three streams of a run, opened before runChecker is called: the
// test's input, the contestant's output and the jury's answer.
extern CheckStream testInput;
extern CheckStream contestantOutput;
extern CheckStream juryAnswer;
// The own protocol's result file; empty when the verdict goes to the console
// (always in a judging system's build). Never emptied once set.
extern ShortString resultFileName;

// The own protocol's start-up (defined by its front end, legacycore_own):
// validates the command line "input output answer [result]", records
// resultFileName and opens the three streams.
void startChecker();
// Opens the three streams a judging system's front end gives.
void startChecker(const checkbase::StreamSources& sources);

// Ends the run with a verdict. Code 0 first skips blanks in the contestant's
// output: anything else left there is extra output (5), reported as a
// presentation error; a code outside 0..5 becomes a fail with "Неизвестный
// код ???". Then the files are closed (not after a fail) and the settled
// verdict goes to the front end linked in (checkbase::reportVerdict), which
// reports it and ends the process; the own protocol writes a fail into the
// result file too.
[[noreturn]] void finish(LegacyVerdictCode code, const ShortString& comment);
// finish with a plain ASCII literal or a std::string / std::string_view.
[[noreturn]] inline void finish(LegacyVerdictCode code, PlainText comment) { finish(code, ShortString(comment.text)); }
template <StringComment Text>
[[noreturn]] void finish(LegacyVerdictCode code, const Text& comment) {
    finish(code, ShortString(std::string_view(comment)));
}

// The values of a list all differ; else the first that repeats an earlier
// one ends the run through the stream's fault, a wrong answer (a fail in the
// jury's files): "<what> 5: 3, the same as <what> 2".
void requireDistinct(CheckStream& stream, std::span<const std::int32_t> values, const ShortString& what);
// The values of a list are a permutation of 1..n (n its length); else the
// first that is out of range or repeats ends the run as above.
void requirePermutation(CheckStream& stream, std::span<const std::int32_t> values, const ShortString& what);

}  // namespace legacycore

// Defined by every program of this dialect: its main routine, run after
// start-up. It ends the run through `finish`; one that returns ends the run
// as a fail saying that the checker gave no verdict.
void runChecker();
