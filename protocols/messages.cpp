/*
 * Matches UTF-8 messages against verdict texts held in CP866, converting a text before it is
 * compared so that lengths count UTF-8 bytes. outcomeOfText goes through the text sets in order
 * and reads partial credit with its number before the plain texts; the first match wins, and what
 * follows it becomes the comment.
 */
#include "messages.h"

#include <cstddef>
#include <optional>

#include "checkbase/judge_io.h"

namespace checkbase {

namespace {

std::string utf8(std::string_view cp866) { return utf8Text(cp866); }

// The text must end at a blank or at the message's end: "ab" opens "ab" and "ab c" but not "abc".
// An empty text opens nothing, since otherwise it would match any message.
bool opensWith(std::string_view message, std::string_view text) {
    return !text.empty() && message.starts_with(text) && (message.size() == text.size() || message[text.size()] == ' ');
}

// What follows the verdict text: after the blank, when there is one.
std::string commentAfter(std::string_view message, std::size_t textLength) {
    std::string_view rest = message.substr(textLength);
    if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    return std::string(rest);
}

// The current dialect's partial credit in the set of texts: its word, an
// optional signed number, then the tail; the credit and the length of the
// text, or nothing.
std::optional<std::pair<int, std::size_t>> partialCreditText(std::string_view message, const LibraryTexts& set) {
    const std::string word = utf8(set.*rowOf(VerdictKind::PartialCredit).text);
    const std::string tail = utf8(set.partialCreditTail);
    if (!message.starts_with(word)) return std::nullopt;
    std::size_t at = word.size();
    const bool negative = at < message.size() && message[at] == '-';
    if (negative) ++at;
    const std::size_t digits = at;
    int credit = 0;
    // Four digits at most keep the credit within 9999; a fifth stays in the message and has to
    // match the tail. No digits and no sign give credit 0.
    while (at < message.size() && message[at] >= '0' && message[at] <= '9' && at - digits < 4) {
        credit = credit * 10 + (message[at] - '0');
        ++at;
    }
    if (negative && at == digits) return std::nullopt;
    if (!opensWith(message.substr(at), tail)) return std::nullopt;
    return std::make_pair(negative ? -credit : credit, at + tail.size());
}

}  // namespace

std::string oneLine(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there and
    // be blanked as control bytes.
    for (char& c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) c = ' ';
    }
    return text;
}

std::string lastLine(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::size_t end = text.size();
    while (end > 0 && blank(text[end - 1])) --end;
    if (end == 0) return {};
    // In "a\nbc \n" end is 4, the line end before it is at 1, and the result is "bc".
    const std::size_t lineEnd = text.find_last_of("\r\n", end - 1);
    const std::size_t start = lineEnd == std::string_view::npos ? 0 : lineEnd + 1;
    return std::string(text.substr(start, end - start));
}

Outcome reportedFail(std::string_view words) {
    const std::string line = oneLine(std::string(words));
    return {VerdictKind::Fail, "the checker reported a fail" + (line.empty() ? std::string() : ": " + line),
            std::nullopt};
}

std::optional<Outcome> outcomeOfText(const VerdictRow& row, std::string_view message) {
    for (const LibraryTexts* set : TextSets) {
        if (row.kind == VerdictKind::PartialCredit) {
            if (std::optional<std::pair<int, std::size_t>> credit = partialCreditText(message, *set)) {
                return Outcome{row.kind, commentAfter(message, credit->second), credit->first};
            }
        }
        // The legacy text of partial credit is still tried here and gives no credit number.
        for (ShortString LibraryTexts::*text : {row.text, row.legacyText}) {
            if (row.kind == VerdictKind::PartialCredit && text == row.text) continue;  // read above, with its number
            const std::string shown = utf8(set->*text);
            if (opensWith(message, shown)) return Outcome{row.kind, commentAfter(message, shown.size()), std::nullopt};
        }
    }
    return std::nullopt;
}

Outcome unknownExit(int code) {
    return {VerdictKind::Fail, "the checker ended with exit code " + std::to_string(code), std::nullopt};
}

}  // namespace checkbase
