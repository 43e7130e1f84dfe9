// The library's own texts (verdict words, the readers' faults, usage lines)
// in two sets, and the reading rules a program may choose. The twelve
// checkers use the CP866 set and the classic rules; a problem setter's
// checker may choose the English set and a byte 26 that is data
// (answer_checkers_add_checker(... TEXTS english BYTE_26 data), or the
// definitions ANSWER_CHECKERS_TEXTS_ENGLISH and ANSWER_CHECKERS_BYTE_26_DATA
// on its sources).
#pragma once

#include <cstdint>

#include "checkbase/char_set.h"
#include "checkbase/short_string.h"

namespace checkbase {

struct LibraryTexts {
    // Verdict texts: "ok", wrong answer, presentation error, partial credit
    // n as word + n + tail, the word before a fail's comment; the legacy
    // dialect's partial credit and fail word.
    ShortString accepted;
    ShortString wrongAnswer;
    ShortString presentationError;
    ShortString partialCreditWord;
    ShortString partialCreditTail;
    ShortString failWord;
    ShortString legacyPartialCredit;
    ShortString legacyFailWord;

    // The current dialect's comments.
    ShortString extraOutput;
    ShortString invalidVerdictCode;
    ShortString faultyTest;
    ShortString readPastEnd;
    ShortString readError;
    ShortString tokenTooLong;
    ShortString missingFile;
    ShortString openingError;
    ShortString unexpectedEndExpected;  // + integerWords or realWords
    ShortString insteadOf;              // + token + expectedAfter + words
    ShortString expectedAfter;
    ShortString integerWords;
    ShortString realWords;
    ShortString numberTooLarge;
    ShortString usageHead;  // the own protocol's, then CR LF and the synopsis
    ShortString resultFileFailed;
    ShortString judgeUsageHead;  // a judging system's, then the program and synopsis

    // The legacy dialect's comments (most begin with a blank, as they always did).
    ShortString legacyUnknownCode;
    ShortString legacyUsage;
    ShortString legacyResultFileFailed;
    ShortString legacyReadError;
    ShortString legacyUnexpectedEnd;
    ShortString legacyTokenTooLong;
    ShortString legacyInsteadOf;
    ShortString legacyExpectedInteger;
    ShortString legacyMissingFile;

    // Both dialects: a runChecker that returned; the bounded readers and the
    // checks of distinct values ("vertex 7: 0 is not in 1..6", "vertex 5: 3,
    // the same as vertex 2"); a position ("line 3, column 5").
    ShortString noVerdict;
    ShortString notInRange;
    ShortString sameAs;
    ShortString lineWord;
    ShortString columnWord;
    // Whether a token too long names the file it was read from (" in " + name).
    bool longTokenNamesFile;
    ShortString inFile;
};

// The texts of the twelve checkers, CP866 (Russian), and an English set.
extern const LibraryTexts Cp866Texts;
extern const LibraryTexts EnglishTexts;

// What a program chose; constant-initialized to the classic choice, so it
// holds before any code runs.
struct LibrarySettings {
    const LibraryTexts* texts;
    // false: a byte 26 ends the file it is in (the classic rule); true: it is
    // a byte like any other, and only the file's real end is the end.
    bool byte26IsData;
};
extern constinit LibrarySettings librarySettings;

inline const LibraryTexts& texts() { return *librarySettings.texts; }

// Whether a byte ends a number's token: a blank, or a byte 26 that ends the file.
inline bool endsNumber(std::uint8_t c) { return isBlankByte(c) || (c == EndMarker && !librarySettings.byte26IsData); }

// Made by a program's sources to choose (see the top of this file); it
// takes effect before main, as every static object of the program does.
struct SettingsChoice {
    SettingsChoice(const LibraryTexts& chosenTexts, bool byte26IsData) {
        librarySettings.texts = &chosenTexts;
        librarySettings.byte26IsData = byte26IsData;
    }
};

#if defined(ANSWER_CHECKERS_TEXTS_ENGLISH) || defined(ANSWER_CHECKERS_BYTE_26_DATA)
#if defined(ANSWER_CHECKERS_TEXTS_ENGLISH)
#define ANSWER_CHECKERS_CHOSEN_TEXTS EnglishTexts
#else
#define ANSWER_CHECKERS_CHOSEN_TEXTS Cp866Texts
#endif
#if defined(ANSWER_CHECKERS_BYTE_26_DATA)
#define ANSWER_CHECKERS_CHOSEN_BYTE_26 true
#else
#define ANSWER_CHECKERS_CHOSEN_BYTE_26 false
#endif
inline const SettingsChoice ChosenSettings{ANSWER_CHECKERS_CHOSEN_TEXTS, ANSWER_CHECKERS_CHOSEN_BYTE_26};
#undef ANSWER_CHECKERS_CHOSEN_TEXTS
#undef ANSWER_CHECKERS_CHOSEN_BYTE_26
#endif

}  // namespace checkbase
