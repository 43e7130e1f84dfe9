// Reading a verdict back from the message of a judging system's protocol,
// "TEXT comment" in UTF-8, where the exit code leaves the verdict open (43
// is a wrong answer, a presentation error or partial credit alike). The
// verdict texts and codes are the table's (checkbase/verdicts.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "checkbase/library_texts.h"
#include "traces.h"

namespace checkbase {

// The sets of texts a checker may speak (checkbase/library_texts.h): a
// verdict is read back in either.
inline const LibraryTexts* const TextSets[] = {&Cp866Texts, &EnglishTexts};

// The text as one line: without the line ends at its end, its lines joined
// by blanks and every other control byte a blank too.
std::string oneLine(std::string text);

// The last line of the text that holds more than blanks, without its line
// end and the blanks after it; empty when there is none.
std::string lastLine(std::string_view text);

// A fail the checker reported, in its own words (any number of lines).
Outcome reportedFail(std::string_view words);

// The outcome when the message opens with the row's verdict text (of
// either dialect, in either set of texts), the comment what follows it;
// nothing when it does not.
std::optional<Outcome> outcomeOfText(const VerdictRow& row, std::string_view message);

// The fail of a checker that ended with a code its protocol gives no
// verdict.
Outcome unknownExit(int code);

// The verdict among the checker's verdicts whose `column` of the table
// holds `value` (an exit code, a score), told apart by the verdict text
// that opens the message. A message that opens with no such text is the
// first of them (a wrong answer where that is one of them), its comment the
// whole message; a fail is reportedFail.
template <class Value>
Outcome outcomeAmong(Value VerdictRow::*column, const Value& value, std::string_view message) {
    const VerdictRow* first = nullptr;
    for (const VerdictRow& row : Verdicts) {
        if (!isCheckerVerdict(row.kind) || !(row.*column == value)) continue;
        if (row.kind == VerdictKind::Fail) return reportedFail(message);
        if (std::optional<Outcome> outcome = outcomeOfText(row, message)) return *outcome;
        if (first == nullptr) first = &row;
    }
    if (first == nullptr) return {VerdictKind::Fail, "the checker gave no verdict of its protocol", std::nullopt};
    return {first->kind, std::string(message), std::nullopt};
}

// outcomeAmong by an exit code; unknownExit for a code of no verdict.
inline Outcome outcomeOfExit(int VerdictRow::*column, int code, std::string_view message) {
    for (const VerdictRow& row : Verdicts) {
        if (isCheckerVerdict(row.kind) && row.*column == code) return outcomeAmong(column, code, message);
    }
    return unknownExit(code);
}

}  // namespace checkbase
