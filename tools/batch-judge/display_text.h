// Texts for the report, the JSON and the XML: test names are bytes of any
// kind and comments may hold line ends, while all three want one line of
// valid UTF-8 without control characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace batchjudge {

// Valid UTF-8 as it is; TAB, CR and LF as blanks (CR LF as one); any other
// control character (C0, DEL, C1), the noncharacters U+FFFE and U+FFFF, the
// bidirectional controls (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066
// to U+2069, which would reorder what is shown around them) and every byte
// of malformed UTF-8 as \xNN, byte by byte: the result is a valid XML 1.0
// text that reads as it is stored.
std::string displayText(std::string_view bytes);

// A name (a test's, a file's, a path, a command's word) as the table, the
// JUnit XML and the HTML page show it: as displayText, but TAB, CR and LF
// as \xNN too, and a backslash that comes before an x as \x5C, so that two
// names never look the same: every \x of the result begins an escape.
std::string nameText(std::string_view bytes);

// A name as the JSON holds it: as nameText, but TAB, CR and LF as they
// are, which a JSON string escapes.
std::string jsonNameText(std::string_view bytes);

// The length of the valid UTF-8 sequence at the front of text (a shortest
// form of a code point below U+110000 and no surrogate); 0 when there is none.
std::size_t sequenceLength(std::string_view text);

// The number of characters of valid UTF-8 text.
std::size_t displayWidth(std::string_view utf8);

}  // namespace batchjudge
