// Texts on the HTML page: everything a page shows comes from files of any
// bytes (hostile outputs included) and is made valid UTF-8 without control
// characters, then escaped, so that nothing of it is markup.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "test_view.h"

namespace batchjudge {

// Escapes the five characters of markup in valid UTF-8 text.
std::string htmlEscaped(std::string_view utf8);

// A file's bytes as lines of text for a <pre>: valid UTF-8 as it is, bytes
// that are not (CP866, the checkers' code page) read as CP866; line ends
// kept, every other control character as \xNN; escaped.
std::string shownBytes(std::string_view bytes, bool asCp866);
// Whether the bytes are to be read as CP866: they are not valid UTF-8.
bool readAsCp866(std::string_view bytes);

// The heads of the output and of the answer as two <pre> contents; with
// `mark`, the first token (a run of bytes between blanks) where they differ
// is marked in both; `marked` tells whether there was one within the heads.
struct SideBySide {
    std::string output;
    std::string answer;
    bool marked = false;
};
SideBySide markedHeads(const FileGlimpse& output, const FileGlimpse& answer, bool mark);

// The head with the bytes [offset, offset + length) marked as the place
// where the checker's verdict fell (an empty place as a mark of its own);
// `shown` tells whether the place lies within the head.
std::string placeMarked(const FileGlimpse& glimpse, std::uint64_t offset, std::size_t length, bool& shown);

// The encoding a head is shown in: "ASCII", "UTF-8" or "CP866".
std::string_view encodingName(std::string_view bytes);
// Whether the bytes are UTF-8 with letters beyond ASCII: text a checker
// that reads CP866 takes for other letters.
bool utf8BeyondAscii(std::string_view bytes);
// ` lang="ru"` for a UTF-8 text with Cyrillic letters, else nothing.
std::string_view languageOf(std::string_view utf8);

// A side-by-side view of the lines of the answer and of the output around
// the first line whose tokens differ, as table rows; empty when the heads
// show no such line.
std::string lineDiffRows(const FileGlimpse& output, const FileGlimpse& answer);

// "312 more bytes not shown", or empty when the glimpse holds the whole file.
std::string cutNote(const FileGlimpse& glimpse, bool tail);

}  // namespace batchjudge
