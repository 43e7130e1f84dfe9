// The one table of verdicts: a row per verdict with everything each
// protocol and each tool knows of it. Every mapping between verdicts and
// codes, exit codes, scores, names and texts is derived from this table;
// nothing else spells one out. Usable at compile time and without
// allocation, by the checkers and the tools alike.
#pragma once

#include <cstdint>
#include <string_view>

#include "checkbase/library_texts.h"
#include "checkbase/platform.h"
#include "checkbase/short_string.h"

namespace checkbase {

// Every verdict, in the table's order: the five a checker gives, then the
// ends of a solution run that never reached the checker (batch-judge's).
enum class VerdictKind : std::uint8_t {
    Accepted,
    WrongAnswer,
    PresentationError,
    PartialCredit,
    Fail,
    TimeLimit,
    MemoryLimit,
    RuntimeError,
};

// No code or exit code: the verdict is not a checker's, or the protocol
// cannot tell it.
inline constexpr int NoCode = -1;

struct VerdictRow {
    VerdictKind kind;
    std::string_view name;       // "wrong answer": the describing build's JSON
    std::string_view shortName;  // "WA": batch-judge's tables and expectation files
    // The description the current dialect shows, in the program's set of
    // texts (checkbase/library_texts.h); for partial credit n its word,
    // followed by n (unless 0) and the set's partialCreditTail. Null for a
    // verdict that is not a checker's.
    ShortString LibraryTexts::*text;
    ShortString LibraryTexts::*legacyText;  // the legacy dialect's description
    int ownCode;                            // the current dialect's code; partial credit n is ownCode + n
    int legacyCode;                         // the legacy dialect's code
    int kattisExit;                         // the Kattis problem format and DOMjudge
    int ejudgeExit;                         // ejudge takes no code for partial credit: a wrong answer
    int cmsExit;                            // CMS: 0 with a score on standard output, or 1 for a fail
    std::string_view cmsScore;              // "": none
    std::string_view cmsText;               // the message of a verdict without a comment; "": its line
    ConsoleColour colour;                   // of the description on the console
};

inline constexpr VerdictRow Verdicts[] = {
    {VerdictKind::Accepted, "accepted", "AC", &LibraryTexts::accepted, &LibraryTexts::accepted, 0, 0, 42, 0, 0, "1.0",
     "translate:success", ConsoleColour::Green},
    {VerdictKind::WrongAnswer, "wrong answer", "WA", &LibraryTexts::wrongAnswer, &LibraryTexts::wrongAnswer, 1, 2, 43,
     5, 0, "0.0", "translate:wrong", ConsoleColour::Red},
    {VerdictKind::PresentationError, "presentation error", "PE", &LibraryTexts::presentationError,
     &LibraryTexts::presentationError, 2, 3, 43, 4, 0, "0.0", "", ConsoleColour::Red},
    {VerdictKind::PartialCredit, "partial credit", "PC", &LibraryTexts::partialCreditWord,
     &LibraryTexts::legacyPartialCredit, 6, 1, 43, 5, 0, "0.0", "", ConsoleColour::Yellow},
    {VerdictKind::Fail, "fail", "FAIL", &LibraryTexts::failWord, &LibraryTexts::legacyFailWord, 5, 4, 1, 6, 1, "", "",
     ConsoleColour::Red},
    {VerdictKind::TimeLimit, "time limit", "TL", nullptr, nullptr, NoCode, NoCode, NoCode, NoCode, NoCode, "", "",
     ConsoleColour::Red},
    {VerdictKind::MemoryLimit, "memory limit", "ML", nullptr, nullptr, NoCode, NoCode, NoCode, NoCode, NoCode, "", "",
     ConsoleColour::Red},
    {VerdictKind::RuntimeError, "run-time error", "RE", nullptr, nullptr, NoCode, NoCode, NoCode, NoCode, NoCode, "",
     "", ConsoleColour::Red},
};

// An accepted verdict with more in the contestant's output is a
// presentation error with the set's extraOutput comment, shown in this
// colour.
inline constexpr ConsoleColour ExtraOutputColour = ConsoleColour::Cyan;

constexpr const VerdictRow& rowOf(VerdictKind kind) { return Verdicts[static_cast<std::size_t>(kind)]; }

namespace verdicts_detail {
constexpr bool inTableOrder() {
    for (std::size_t i = 0; i < sizeof Verdicts / sizeof Verdicts[0]; ++i) {
        if (static_cast<std::size_t>(Verdicts[i].kind) != i) return false;
    }
    return true;
}
}  // namespace verdicts_detail
static_assert(verdicts_detail::inTableOrder(), "rowOf indexes the table by the verdict");

// Whether a checker gives the verdict (the others are a solution run's).
constexpr bool isCheckerVerdict(VerdictKind kind) { return rowOf(kind).ownCode != NoCode; }

// The row of a code of the current dialect: the exact code of a verdict,
// else partial credit (code - ownCode); nothing (nullptr) for the codes
// between the presentation error's and the fail's, which no verdict has.
constexpr const VerdictRow* rowOfOwnCode(int code) {
    for (const VerdictRow& row : Verdicts) {
        if (row.kind != VerdictKind::PartialCredit && row.ownCode != NoCode && row.ownCode == code) return &row;
    }
    if (code > rowOf(VerdictKind::PresentationError).ownCode && code < rowOf(VerdictKind::Fail).ownCode) {
        return nullptr;
    }
    return &rowOf(VerdictKind::PartialCredit);
}

// The row of a code of the legacy dialect; nothing for a code of none.
constexpr const VerdictRow* rowOfLegacyCode(int code) {
    for (const VerdictRow& row : Verdicts) {
        if (row.legacyCode != NoCode && row.legacyCode == code) return &row;
    }
    return nullptr;
}

// The row of a short name ("WA"); nothing for a name of none.
constexpr const VerdictRow* rowOfShortName(std::string_view shortName) {
    for (const VerdictRow& row : Verdicts) {
        if (row.shortName == shortName) return &row;
    }
    return nullptr;
}

// The description of a verdict code of the current dialect that has a
// row, in the set of texts: partial credit n is its word, n unless it is 0,
// and the tail.
constexpr ShortString ownDescription(const VerdictRow& row, int code, const LibraryTexts& set) {
    if (row.kind != VerdictKind::PartialCredit) return set.*row.text;
    ShortString text = set.*row.text;
    if (code != row.ownCode) text = text + decimalText(code - row.ownCode);
    return text + set.partialCreditTail;
}

}  // namespace checkbase
