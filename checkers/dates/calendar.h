// Whole-day arithmetic in the Gregorian calendar, carried back to year 1.
// It works on DateParts only and knows nothing of text.
//
// All arithmetic is 32-bit and wraps around; division and remainder truncate
// toward zero. Nothing here validates a date: the operations compute what
// their steps give for any values, and never read outside monthLength.
#pragma once

#include <cstdint>

namespace dates {

// A date (day of the month, month 1..12, year), or a duration: a number of
// days (weeks already counted as 7 days each), months and years.
struct DateParts {
    std::int32_t day = 0;
    std::int32_t month = 0;
    std::int32_t year = 0;

    friend constexpr bool operator==(const DateParts&, const DateParts&) = default;
};

inline constexpr std::int32_t DaysPer400Years = 146097;

// Entries 1..12; February is 28 here, the leap day is added where needed.
inline constexpr std::int32_t monthLength[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool isLeapYear(std::int32_t year);
std::int32_t daysInYear(std::int32_t year);

// Whether monthLength has an entry for the month (1..12).
constexpr bool hasMonthLength(std::int32_t month) { return month >= 1 && month <= 12; }
// dayNumber adds the entries of the months before the given one, so it
// finds all of them for every month up to 13.
constexpr bool dayNumberFindsMonths(std::int32_t month) { return month <= 13; }

// Days since 1 January of year 1 (day 0). Months below 1 add no month
// lengths; months beyond 13, which have no entries to add, add only the
// twelve there are.
std::int32_t dayNumber(const DateParts& date);
// The inverse of dayNumber for every n >= 0; a negative n gives year 1,
// month 1 and day n + 1.
DateParts dateFromDayNumber(std::int32_t n);
// 1 = Monday ... 7 = Sunday for day numbers >= 0; a negative day number
// gives -5..1.
std::int32_t weekdayOf(const DateParts& date);

// Lowers the day to the month's length when it is greater; a day below 1
// stays, and so does the day of a month without an entry in monthLength.
void clampDay(DateParts& date);

// The calendar steps of addDuration and subtractDuration: years and months
// applied, the month brought back into 1..12 from above (adding) or below
// (subtracting), the day not yet clamped. The month they give is the one
// whose length clampDay then looks up.
DateParts addYearsAndMonths(const DateParts& date, const DateParts& duration);
DateParts subtractYearsAndMonths(const DateParts& date, const DateParts& duration);

// Years and months first, with the day lowered to the last day of a shorter
// month; then the days as a count.
DateParts addDuration(const DateParts& date, const DateParts& duration);
DateParts subtractDuration(const DateParts& date, const DateParts& duration);

}  // namespace dates
