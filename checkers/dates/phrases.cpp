#include "phrases.h"

#include "checkbase/wrapping.h"
#include "checkcore/checkcore.h"
#include "date_text.h"

namespace dates {

using namespace checkbase::literals;

namespace {

// Indexed from 1.
constexpr ShortString monthGenitive[13] = {
    ""_cp866,     "января"_cp866,  "февраля"_cp866,  "марта"_cp866,   "апреля"_cp866, "мая"_cp866,     "июня"_cp866,
    "июля"_cp866, "августа"_cp866, "сентября"_cp866, "октября"_cp866, "ноября"_cp866, "декабря"_cp866,
};
constexpr ShortString weekdayNames[8] = {
    ""_cp866,        "понедельник"_cp866, "вторник"_cp866, "среда"_cp866,
    "четверг"_cp866, "пятница"_cp866,     "суббота"_cp866, "воскресенье"_cp866,
};

constexpr ShortString todayWord = "СЕГОДНЯ"_cp866;

// A phrase that names a date holds one of these.
constexpr ShortString dateMarkers[] = {
    "."_cp866,  "СЕГОДНЯ"_cp866, "ЯНВ"_cp866,  "ФЕВ"_cp866,  "АПР"_cp866, "МА"_cp866,
    "ИЮ"_cp866, "АВГ"_cp866,     "СЕНТ"_cp866, "ОКТЯ"_cp866, "НОЯ"_cp866, "ДЕКА"_cp866,
};

// Duration units; a second stem is searched only when the first is absent.
constexpr ShortString dayStem = "ДН"_cp866;
constexpr ShortString daySecondStem = "ДЕН"_cp866;
constexpr ShortString weekStem = "НЕД"_cp866;
constexpr ShortString monthStem = "МЕС"_cp866;
constexpr ShortString yearStem = "ГОД"_cp866;
constexpr ShortString yearSecondStem = "ЛЕТ"_cp866;

constexpr std::size_t NumericDateLength = 10;

// Where a stem begins, counted from 1 as numberBefore takes positions; 0
// when it is absent.
std::int32_t positionFromOne(const ShortString& text, const ShortString& stem) {
    return static_cast<std::int32_t>(checkbase::findFromOne(text, stem));
}

std::int32_t firstOf(const ShortString& text, const ShortString& stem, const ShortString& secondStem) {
    const std::int32_t first = positionFromOne(text, stem);
    return first != 0 ? first : positionFromOne(text, secondStem);
}

DateParts today() {
    const checkbase::CalendarDate now = checkbase::currentDate();
    return {now.day, now.month, now.year};
}

// DD.MM.YYYY at fixed positions; the separators are not examined.
DateParts parseNumericDate(ShortString text) {
    removeSpaces(text);
    if (text.size() < NumericDateLength) checkcore::faultyTest();
    auto c = [&text](std::size_t k) { return static_cast<std::int32_t>(digitValue(text[k - 1])); };
    return {10 * c(1) + c(2), 10 * c(4) + c(5), 1000 * c(7) + 100 * c(8) + 10 * c(9) + c(10)};
}

// A leading day, the last number as the year, the last month name found.
DateParts parseWordDate(ShortString text) {
    removeSpaces(text);
    DateParts date;
    std::int32_t p = 1;
    while (static_cast<std::size_t>(p) <= text.size() && isDigit(text[static_cast<std::size_t>(p - 1)])) ++p;
    date.day = numberBefore(text, p);
    date.year = numberBefore(text, static_cast<std::int32_t>(text.size()));
    for (std::int32_t m = 1; m <= 12; ++m) {
        ShortString name = monthGenitive[m];
        upcaseCyrillicOnly(name);
        if (text.contains(name)) date.month = m;
    }
    return date;
}

ShortString differenceInDays(const DateParts& first, const DateParts& second) {
    if (!dayNumberFindsMonths(first.month) || !dayNumberFindsMonths(second.month)) checkcore::faultyTest();
    const std::uint32_t difference =
        static_cast<std::uint32_t>(dayNumber(first)) - static_cast<std::uint32_t>(dayNumber(second));
    return checkbase::decimalText(static_cast<std::int32_t>(difference));
}

ShortString sum(const DateParts& date, const DateParts& duration) {
    // addDuration looks up the length of the month its calendar steps reach.
    if (!hasMonthLength(addYearsAndMonths(date, duration).month)) checkcore::faultyTest();
    return formatDate(addDuration(date, duration));
}

ShortString difference(const DateParts& date, const DateParts& duration) {
    if (!hasMonthLength(subtractYearsAndMonths(date, duration).month)) checkcore::faultyTest();
    return formatDate(subtractDuration(date, duration));
}

}  // namespace

DateParts parseDate(ShortString text) {
    if (text.contains(todayWord)) return today();
    if (text.contains("."_cp866)) return parseNumericDate(text);
    return parseWordDate(text);
}

DateParts parseDuration(const ShortString& text) {
    const std::int32_t pd = firstOf(text, dayStem, daySecondStem);
    const std::int32_t pw = positionFromOne(text, weekStem);
    const std::int32_t pm = positionFromOne(text, monthStem);
    const std::int32_t py = firstOf(text, yearStem, yearSecondStem);
    DateParts duration;
    duration.year = numberBefore(text, py);
    duration.month = numberBefore(text, pm);
    const std::uint32_t weekDays = 7u * static_cast<std::uint32_t>(numberBefore(text, pw));
    duration.day = checkbase::wrappingSum(numberBefore(text, pd), static_cast<std::int32_t>(weekDays));
    return duration;
}

bool looksLikeDate(const ShortString& text) {
    for (const ShortString& marker : dateMarkers) {
        if (text.contains(marker)) return true;
    }
    return false;
}

ShortString formatDate(const DateParts& date) {
    if (!hasMonthLength(date.month)) checkcore::faultyTest();
    const std::int32_t weekday = weekdayOf(date);
    if (weekday < 1 || weekday > 7) checkcore::faultyTest();
    return checkbase::decimalText(date.day) + " "_cp866 + monthGenitive[date.month] + " "_cp866 +
           checkbase::decimalText(date.year) + " года,"_cp866 + weekdayNames[weekday];
}

ShortString expectedAnswer(ShortString* phrase) {
    ShortString s = checkcore::testInput.readLine();
    if (phrase != nullptr) *phrase = s;
    upcaseCyrillicOnly(s);
    const std::size_t plusAt = s.find("+");
    const std::size_t minusAt = s.find("-");
    const bool hasPlus = plusAt != ShortString::NotFound;
    if (!hasPlus && minusAt == ShortString::NotFound) return formatDate(parseDate(s));
    // A phrase with both signs is split at the plus.
    const std::size_t splitAt = hasPlus ? plusAt : minusAt;
    const ShortString left = s.substring(0, splitAt);
    const ShortString right = s.substring(splitAt + 1, checkbase::MaxStringLength);
    const DateParts first = parseDate(left);
    if (hasPlus) return sum(first, parseDuration(right));
    if (looksLikeDate(right)) return differenceInDays(first, parseDate(right));
    return difference(first, parseDuration(right));
}

}  // namespace dates
