// What the judging systems' front ends share: files written fresh, and
// texts for people turned into one line of UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "checkbase/front_end.h"

namespace checkbase {

// Creates `name` inside the folder `folder` (a descriptor) fresh, for
// writing: whatever had that name (a file from an earlier run, a symbolic
// link planted there, a hard link to another file) is removed first, and
// the new file is made with O_EXCL and O_NOFOLLOW, so nothing is ever
// written through it. The descriptor, or -1 with errno set.
int createFreshFile(int folder, const char* name, unsigned mode);

// createFreshFile, then exactly `bytes` written and the file closed; false
// when it could not be made or written.
bool writeFreshFile(int folder, const char* name, std::string_view bytes);

// CP866 text as one line of UTF-8: line ends, tabs and other control bytes
// become blanks, and the characters U+007F..U+00BF (which some systems
// refuse in a message: ° · ¤ and the no-break space) become '?'.
std::string utf8Line(std::string_view cp866Text);

// CP866 text in UTF-8, every byte its character: nothing is dropped or
// changed (the tools' reports, which escape what they must themselves).
std::string utf8Text(std::string_view cp866Text);

// How a verdict's two texts are laid out for a judging system.
enum class VerdictLayout : std::uint8_t {
    // The description's line, then the comment's line when there is one
    // (the problem package format's judgemessage.txt).
    TwoLines,
    // The description, then a blank and the comment when there is one, on
    // one line (ejudge's standard error).
    OneLine,
};

// A verdict's description and comment (CP866) as the judging system is
// shown them: each text through utf8Line, laid out as asked, and ended by
// a line feed. The native front ends and validator-adapter all write this,
// so a verdict reads the same whoever reports it.
std::string verdictMessage(std::string_view description, std::string_view comment, VerdictLayout layout);

// The verdict description, then a blank and the comment when there is one,
// as one line of UTF-8.
std::string verdictLine(const FinalVerdict& verdict);

// The stream source of a path argument: the full path, named by it cut at
// 255 bytes.
StreamSource pathSource(int argumentIndex);

// The fail comment for a command line that is not the system's: the one
// sentence every front end shares, the program's own name without its
// folder, then the synopsis (CP866).
ShortString usageText(std::string_view synopsis);

}  // namespace checkbase
