// The own protocol read back (for the tools): what a checker reported, from
// its result file or, for a fail, from its console line. Both dialects of
// the checker library are known (own/labels.h):
//
//   current: ".Result Number = N", ".Result Description = D", ".Check Comments = C"
//   legacy:  ".Verilan Result Number = N", ".Result name (optional) = D", ".Check Comments = C"
//
// each line ended by CR LF; texts are CP866.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "checkbase/front_end.h"

namespace adapter {

// The largest result file either tool reads: a result file is three short
// lines, so anything near this is not one. A larger file is a judge error
// (a fail), never a file read in part.
inline constexpr std::size_t ResultFileLimit = std::size_t{1} << 20;
// How messages name it.
inline constexpr const char* ResultFileShownName = "the checker's result file";

// What a checker prints on its console is one short line; past this much
// it is kept no further.
inline constexpr std::size_t ConsoleLimit = 65536;

// A checker's verdict, in the checkers' own terms; Fail: the checker or
// the jury's data is at fault.
using checkbase::VerdictKind;

struct CheckerReport {
    VerdictKind verdict = VerdictKind::Fail;
    std::string description;  // CP866, as the checker wrote it
    std::string comment;      // CP866
    // The result number as written, in the numbering of its dialect; 0 for
    // a fail read from the console.
    int number = 0;
    bool legacy = false;  // the file was of the legacy dialect
};

// The report of a result file of either dialect; nothing when the bytes are
// not a complete result file or its number is no verdict of its dialect.
std::optional<CheckerReport> readResultFile(std::string_view bytes);

// The report of a fail's console line, "ОШИБКА comment " or "Облом comment "
// followed by CR LF; nothing for any other console text.
std::optional<CheckerReport> readFailLine(std::string_view console);

}  // namespace adapter
