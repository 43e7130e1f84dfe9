#include "own/reading.h"

#include "messages.h"
#include "own/labels.h"

namespace adapter {

namespace {

constexpr std::string_view LineEnd = "\r\n";

struct Dialect {
    std::string_view numberLabel;
    std::string_view descriptionLabel;
    // The class of a number of this dialect; nothing when it is none.
    std::optional<VerdictKind> (*classOf)(int number);
};

// A number of the current dialect, held in a signed byte. The codes of no
// verdict (3 and 4) are turned into a fail by the library, and a fail
// writes no file; seeing them means something else wrote the file.
std::optional<VerdictKind> currentClass(int number) {
    if (number < -128 || number > 127) return std::nullopt;
    const checkbase::VerdictRow* row = checkbase::rowOfOwnCode(number);
    return row != nullptr ? row->kind : VerdictKind::Fail;
}

std::optional<VerdictKind> legacyClass(int number) {
    const checkbase::VerdictRow* row = checkbase::rowOfLegacyCode(number);
    if (row == nullptr) return std::nullopt;
    return row->kind;
}

constexpr Dialect Dialects[] = {
    {checkbase::ResultNumberLabel, checkbase::ResultDescriptionLabel, currentClass},
    {checkbase::LegacyResultNumberLabel, checkbase::LegacyResultDescriptionLabel, legacyClass},
};

// A decimal number with an optional "-"; long digit runs are refused
// before they could overflow.
std::optional<int> decimalNumber(std::string_view text) {
    bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    if (text.empty() || text.size() > 6) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

// Takes the text up to the next CR LF off the front of rest; nothing when
// there is no CR LF.
std::optional<std::string_view> takeLine(std::string_view& rest) {
    std::size_t end = rest.find(LineEnd);
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end + LineEnd.size());
    return line;
}

std::optional<std::string_view> valueAfter(std::string_view line, std::string_view label) {
    if (!line.starts_with(label)) return std::nullopt;
    return line.substr(label.size());
}

}  // namespace

std::optional<CheckerReport> readResultFile(std::string_view bytes) {
    std::optional<std::string_view> numberLine = takeLine(bytes);
    std::optional<std::string_view> descriptionLine = takeLine(bytes);
    if (!numberLine || !descriptionLine) return std::nullopt;
    // The comment runs to the final CR LF: it may hold a line end itself.
    if (!bytes.ends_with(LineEnd)) return std::nullopt;
    std::optional<std::string_view> comment =
        valueAfter(bytes.substr(0, bytes.size() - LineEnd.size()), checkbase::CheckCommentsLabel);
    if (!comment) return std::nullopt;

    for (const Dialect& dialect : Dialects) {
        std::optional<std::string_view> numberText = valueAfter(*numberLine, dialect.numberLabel);
        if (!numberText) continue;
        std::optional<std::string_view> description = valueAfter(*descriptionLine, dialect.descriptionLabel);
        std::optional<int> number = decimalNumber(*numberText);
        if (!description || !number) return std::nullopt;
        std::optional<VerdictKind> verdict = dialect.classOf(*number);
        if (!verdict) return std::nullopt;
        // Dialects[1] is the legacy dialect.
        return CheckerReport{*verdict, std::string(*description), std::string(*comment), *number,
                             &dialect == &Dialects[1]};
    }
    return std::nullopt;
}

std::optional<CheckerReport> readFailLine(std::string_view console) {
    const checkbase::VerdictRow& fail = checkbase::rowOf(VerdictKind::Fail);
    constexpr std::string_view Tail = " \r\n";
    for (const checkbase::LibraryTexts* set : checkbase::TextSets) {
        for (checkbase::ShortString checkbase::LibraryTexts::*word : {fail.text, fail.legacyText}) {
            std::string_view head = (set->*word).view();
            if (console.size() < head.size() + 1 + Tail.size()) continue;
            if (!console.starts_with(head) || console[head.size()] != ' ' || !console.ends_with(Tail)) continue;
            std::string_view comment = console.substr(head.size() + 1, console.size() - head.size() - 1 - Tail.size());
            return CheckerReport{VerdictKind::Fail, std::string(head), std::string(comment)};
        }
    }
    return std::nullopt;
}

}  // namespace adapter
