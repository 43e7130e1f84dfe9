// Evaluation of a Russian date phrase into the line a contestant must print:
// a date, a date plus or minus a duration, or the difference of two dates in
// days. A phrase that would need a month or weekday name that does not
// exist, or a numeric date too short to read, is the test's fault and ends
// the run as a fail.
#pragma once

#include "calendar.h"
#include "checkbase/short_string.h"

namespace dates {

using checkbase::ShortString;

// Reads the next line of the test input and returns its expected line;
// the line read goes to `phrase` when one is given.
ShortString expectedAnswer(ShortString* phrase = nullptr);

// "СЕГОДНЯ" anywhere, else DD.MM.YYYY when the text holds a point, else a
// day, a month name and a year in words. Texts are upper-cased already.
DateParts parseDate(ShortString text);
// Days (weeks counted as 7 days), months and years, each the number nearest
// to the left of its unit word.
DateParts parseDuration(const ShortString& text);
// Whether the text holds any of the date markers.
bool looksLikeDate(const ShortString& text);
// "D <month> YYYY года,<weekday>".
ShortString formatDate(const DateParts& date);

}  // namespace dates
