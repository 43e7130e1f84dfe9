// A command line given as one string, split into words as a POSIX shell
// splits them: blanks separate words; 'single quotes' keep everything,
// "double quotes" keep everything but a backslash before $ ` " \ or a line
// end; a backslash outside quotes keeps the next character. Nothing is
// expanded: no variables, no patterns, no command substitution.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace batchjudge {

// Nothing when a quote is left open or the text ends in a lone backslash.
std::optional<std::vector<std::string>> splitCommandWords(std::string_view text);

// The words of a list separated by blanks, TABs and line ends, taken as they
// stand (no quotes): file patterns, a validator's flags.
std::vector<std::string> blankSeparatedWords(std::string_view text);

}  // namespace batchjudge
