// What the own protocol of both dialects writes: the result file, three
// lines each a label and a value ended by CR LF, and the console line.
#pragma once

#include <cstdint>
#include <string_view>

#include "checkbase/front_end.h"
#include "checkbase/platform.h"
#include "checkbase/short_string.h"
#include "own/labels.h"

namespace checkbase {

struct ResultLine {
    std::string_view label;  // ".Result Number = " and the like
    std::string_view value;  // at most 255 bytes
};

// Creates or replaces the file at the path (of any length) with the three
// lines; false when it could not be created, written or closed.
bool writeResultFile(const char* path, const ResultLine (&lines)[3]);

// The verdict's three lines (its code, description and comment) under the
// dialect's labels; false when the file cannot be written.
bool writeVerdictLines(const char* path, const ResultLabels& labels, const FinalVerdict& verdict);

// The console line but its end: the description in its colour (the fail
// tone after it when `tone`), then in grey a blank, the comment and a blank.
void writeConsoleVerdict(ConsoleColour colour, std::string_view description, std::string_view comment, bool tone);

}  // namespace checkbase
