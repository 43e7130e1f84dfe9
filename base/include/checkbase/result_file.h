// The result file both dialects write for the judging system: three lines,
// each a label and a value, ended by CR LF.
#pragma once

#include <cstdint>
#include <string_view>

#include "checkbase/short_string.h"

namespace checkbase {

struct ResultLine {
    std::string_view label;  // ".Result Number = " and the like
    std::string_view value;  // at most 255 bytes
};

// Creates or replaces the file at the path (of any length) with the three
// lines; false when it could not be created, written or closed.
bool writeResultFile(const char* path, const ResultLine (&lines)[3]);

}  // namespace checkbase
