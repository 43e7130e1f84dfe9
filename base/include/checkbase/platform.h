// The platform layer both checker libraries stand on: the command line, the
// console, the bell, files, the clock and the end of the process. Nothing
// here knows about verdicts; every file operation reports failure by its
// result and never stops the program. One implementation per system, chosen
// when building: base/src/platform/posix/ and base/src/platform/windows/.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "checkbase/short_string.h"

namespace checkbase {

// ---- Process -------------------------------------------------------------

// Called once by main before anything else; the arguments stay owned by the
// caller for the whole run. It first opens the standard descriptors
// (openStandardDescriptors) and ignores the write signals
// (ignoreWriteSignals).
void recordCommandLine(int argc, char** argv);

// Ignores SIGPIPE and SIGXFSZ: a write to a pipe nobody reads any more, or
// past the file-size limit, then fails (EPIPE, EFBIG) instead of killing
// the process, and the program goes on to report what it can and to exit
// with its own code.
void ignoreWriteSignals();

// Reopens each of the descriptors 0, 1 and 2 that is closed on /dev/null
// (standard input for reading, the others for writing), so that no file the
// program opens later takes one of their numbers and is then read as the
// contestant's output or written as the console. Every program calls it
// before it opens anything; calling it again changes nothing. Returns true
// when standard input was closed at the first call (the answer of the first
// call is kept and returned again).
bool openStandardDescriptors();
// Whether standard output was closed when the program started (it is then
// /dev/null, which takes every write): for a program whose standard output
// is what it delivers. The first call opens the standard descriptors.
bool standardOutputWasClosed();
// Number of arguments, not counting the program itself.
int argumentCount();
// Argument i (0 is the program's own path), cut at 255 bytes; `cut` tells
// whether it was longer.
ShortString argument(int i, bool* cut = nullptr);
// Argument i whole, as the system gave it (on Windows: in UTF-8); nullptr
// when there is none.
const char* argumentText(int i);

// Flushes the console and ends the process with the low 8 bits of status.
[[noreturn]] void exitProcess(int status);

// ---- Console -------------------------------------------------------------

// The colours the checkers use, by their numbers in the 16-colour text
// palette; the background is kept.
enum class ConsoleColour : std::uint8_t {
    Grey = 7,     // light grey, the comment and the console's resting colour
    Green = 10,   // light green
    Cyan = 11,    // light cyan
    Red = 12,     // light red
    Yellow = 14,  // yellow
};
// Sets the foreground colour of what is written next; on a terminal only
// (an escape sequence), nothing anywhere else.
void setConsoleColour(ConsoleColour colour);
// Writes CP866 text. On a terminal or a console window its control bytes
// but tab, line feed and carriage return, and DEL, are shown in caret
// notation (ESC as ^[), and the rest is shown as the letters they stand for
// (UTF-8 on a UTF-8 terminal, UTF-16 on a Windows console); anywhere else
// the bytes go out as they are.
void writeConsole(std::string_view cp866Text);
// The console line end, CR LF.
void writeConsoleLineEnd();
// The fail tone of 100 Hz for 30 ms on a Windows console; a terminal bell
// where there is no tone generator, nothing when the console is neither.
void soundFailTone();

// ---- Files ---------------------------------------------------------------

// How opening a file for reading went. Missing: the file is not there or is
// not one that can be read (no such file or folder, a folder, a loop of
// symbolic links, no read permission, a socket, a name too long). A fault
// of the machine: the checker's own environment failed it (too many open
// files, no memory, an I/O error, ...), which says nothing about the file.
enum class FileOpening : std::uint8_t { Opened, Missing, MachineFault };

// Which of the two failures an errno value of open(2) or fstat(2) is (on
// Windows: an error code of GetLastError): the causes that describe the file
// are Missing, every other one is a fault of the machine.
FileOpening openingFailureOf(int errorNumber);

struct StreamSource;  // front_end.h

// What a FIFO is that nobody holds open for writing when it is opened.
// ReadsEmpty: an empty file, so that it never makes the run wait. Missing:
// a file that cannot be opened, since nobody wrote what it should hold.
enum class IdleFifo : std::uint8_t { ReadsEmpty, Missing };

// A file opened for reading, delivered one byte at a time from a large
// buffer so that a byte costs no system call.
struct InputFile {
    static constexpr std::size_t BufferSize = std::size_t{256} * 1024;
    static constexpr int EndOfFile = -1;
    static constexpr int ReadError = -2;

    // The open file's descriptor (on Windows: its handle), -1 when none.
    int descriptor = -1;
    const std::uint8_t* next = nullptr;
    const std::uint8_t* end = nullptr;
    // The block read last, followed by a NUL byte at `end`: a scan for
    // digits or other token bytes stops there without testing for the end.
    alignas(64) std::uint8_t buffer[BufferSize + 1];

    // Opens a regular file or anything else that reads like one, without
    // waiting for a FIFO's writer (`idleFifo` says what a FIFO without one
    // is); a directory does not open (Missing). Reading then blocks as
    // usual: a FIFO with a writer is read to its end.
    FileOpening open(const ShortString& name, IdleFifo idleFifo);
    // Opens the source's path (of any length) or takes over its descriptor,
    // under the same rule.
    FileOpening open(const StreamSource& source, IdleFifo idleFifo);
    // The two steps of both: opening a path of any length, and taking over
    // an open descriptor (closed on failure when `owned`). A descriptor not
    // owned is read as it is: its FIFO rule and blocking mode are its
    // giver's.
    FileOpening openPath(const char* path, IdleFifo idleFifo);
    FileOpening take(int fd, bool owned, IdleFifo idleFifo);
    // The last step of opening a descriptor of its own (files.cpp).
    FileOpening settleOpened(int fd, bool fifo, IdleFifo idleFifo);
    // The size in bytes of what is open (clipped to the 32-bit signed
    // range; 0 for a pipe); false when it cannot be learned.
    bool learnSize(std::int32_t& size) const;
    void close();

    // The next byte, EndOfFile or ReadError.
    int readByte() { return next != end ? *next++ : nextBlock(); }
    // Loads the next block; the bytes of the block are then [next, end).
    int refill();

    // What the blocks before the one in the buffer held: their bytes, their
    // line ends (LF) and the offset where the last line of them began; they
    // give the line and column of a byte (positionOf, streams.h). Counted
    // as each block is left, so they cost nothing per byte.
    std::int64_t bytesBefore = 0;
    std::int64_t linesBefore = 0;
    std::int64_t lineStartBefore = 0;
    // Whether reading has met the file's real end (not a byte 26 in it).
    bool ended = false;
    // Counts the block in the buffer (all consumed), then refills.
    int nextBlock();
    // Forgets the counts: a file just opened.
    void startCounting() {
        bytesBefore = linesBefore = lineStartBefore = 0;
        ended = false;
    }
};

// The size of a named file in bytes (clipped to the 32-bit signed range);
// false when it cannot be learned.
bool fileSizeOf(const ShortString& name, std::int32_t& size);

#if !defined(_WIN32)
// open(2) for a path of any length: a path too long for the kernel is
// opened one piece of directories at a time (each piece shorter than
// PATH_MAX), so ".." and symbolic links inside it mean what they always do.
// Returns the descriptor, or -1 with errno set. (On Windows every path
// opens at any length.)
int openLongPath(const char* path, int flags, unsigned mode = 0);
#endif

// Writes all the bytes to a descriptor (on Windows: a handle), again after an
// interruption; false on an error.
bool writeAllTo(int descriptor, std::string_view bytes);

// read(2), again after an interruption: the count of bytes read, 0 at the
// end, or -1 with errno set (never EINTR).
ssize_t readRetrying(int descriptor, void* buffer, std::size_t size);

// Creates or replaces the file at a path of any length (on Windows: in
// UTF-8) holding exactly the given bytes; false when creating, writing or
// closing failed.
bool writeWholeFile(const char* path, std::string_view bytes);

// ---- Clock ---------------------------------------------------------------

// A date of the Gregorian calendar; month 1..12, day 1..31.
struct CalendarDate {
    std::int32_t year;
    std::int32_t month;
    std::int32_t day;
};
// Today's date by the local clock.
CalendarDate currentDate();

}  // namespace checkbase
