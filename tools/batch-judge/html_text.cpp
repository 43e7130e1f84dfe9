#include "html_text.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "checkbase/cp866.h"
#include "checkbase/judge_io.h"
#include "display_text.h"

namespace batchjudge {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

struct Token {
    std::size_t begin = 0;
    std::size_t end = 0;
};

std::vector<Token> tokensOf(std::string_view bytes) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < bytes.size()) {
        while (i < bytes.size() && isBlank(bytes[i])) ++i;
        if (i == bytes.size()) break;
        Token token{i, i};
        while (i < bytes.size() && !isBlank(bytes[i])) ++i;
        token.end = i;
        tokens.push_back(token);
    }
    return tokens;
}

// One line's bytes, without its line end.
std::string shownLine(std::string_view bytes, bool asCp866) {
    return htmlEscaped(displayText(asCp866 ? checkbase::utf8Text(bytes) : std::string(bytes)));
}

std::string withMark(std::string_view bytes, const Token* token, bool asCp866) {
    if (token == nullptr) return shownBytes(bytes, asCp866);
    return shownBytes(bytes.substr(0, token->begin), asCp866) + "<mark>" +
           shownBytes(bytes.substr(token->begin, token->end - token->begin), asCp866) + "</mark>" +
           shownBytes(bytes.substr(token->end), asCp866);
}

// The start of a sequence cut short, completed with a continuation byte
// (the lowest or the highest, as the lead byte may want either).
std::string completed(std::string_view start, char continuation) {
    std::string bytes(start);
    while (bytes.size() < 4) bytes += continuation;
    return bytes;
}

}  // namespace

std::string htmlEscaped(std::string_view utf8) {
    std::string text;
    text.reserve(utf8.size());
    for (char c : utf8) {
        switch (c) {
            case '&': text += "&amp;"; break;
            case '<': text += "&lt;"; break;
            case '>': text += "&gt;"; break;
            case '"': text += "&quot;"; break;
            case '\'': text += "&#39;"; break;
            default: text += c;
        }
    }
    return text;
}

bool readAsCp866(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t length = sequenceLength(bytes.substr(i));
        // A sequence cut by the end of a head is no reason to read it otherwise.
        if (length == 0) {
            std::string_view rest = bytes.substr(i);
            return rest.size() >= 4 ||
                   (sequenceLength(completed(rest, '\x80')) == 0 && sequenceLength(completed(rest, '\xBF')) == 0);
        }
        i += length;
    }
    return false;
}

std::string shownBytes(std::string_view bytes, bool asCp866) {
    std::string text;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = bytes.find('\n', start);
        std::string_view line =
            bytes.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        text += shownLine(line, asCp866);
        if (end == std::string_view::npos) break;
        text += '\n';
        start = end + 1;
    }
    return text;
}

SideBySide markedHeads(const FileGlimpse& output, const FileGlimpse& answer, bool mark) {
    std::vector<Token> printed = tokensOf(output.bytes);
    std::vector<Token> expected = tokensOf(answer.bytes);
    // A token that touches the end of a head that was cut may go on in the
    // file; only whole tokens are compared.
    auto whole = [](const std::vector<Token>& tokens, const FileGlimpse& glimpse) {
        std::size_t count = tokens.size();
        if (count > 0 && glimpse.bytes.size() < glimpse.size && tokens.back().end == glimpse.bytes.size()) --count;
        return count;
    };
    std::size_t printedCount = whole(printed, output);
    std::size_t expectedCount = whole(expected, answer);
    std::size_t common = std::min(printedCount, expectedCount);
    std::size_t at = 0;
    auto tokenText = [](const FileGlimpse& glimpse, const Token& token) {
        return std::string_view(glimpse.bytes).substr(token.begin, token.end - token.begin);
    };
    while (at < common && tokenText(output, printed[at]) == tokenText(answer, expected[at])) ++at;
    // Past the common tokens, a difference is known only where one side ended for good.
    bool printedEnded = printedCount == printed.size() && output.bytes.size() == output.size;
    bool expectedEnded = expectedCount == expected.size() && answer.bytes.size() == answer.size;
    bool differs = mark && (at < common || (at == printedCount && printedEnded && at < expectedCount) ||
                            (at == expectedCount && expectedEnded && at < printedCount));
    SideBySide sides;
    sides.marked = differs;
    sides.output =
        withMark(output.bytes, differs && at < printed.size() ? &printed[at] : nullptr, readAsCp866(output.bytes));
    sides.answer =
        withMark(answer.bytes, differs && at < expected.size() ? &expected[at] : nullptr, readAsCp866(answer.bytes));
    return sides;
}

std::string placeMarked(const FileGlimpse& glimpse, std::uint64_t offset, std::size_t length, bool& shown) {
    std::string_view bytes = glimpse.bytes;
    bool asCp866 = readAsCp866(bytes);
    shown = offset + length <= bytes.size() && (length > 0 || offset < bytes.size() || bytes.size() == glimpse.size);
    if (!shown) return shownBytes(bytes, asCp866);
    auto at = static_cast<std::size_t>(offset);
    std::string place = length == 0
                            ? "<mark class=\"place at\"></mark>"
                            : "<mark class=\"place\">" + shownBytes(bytes.substr(at, length), asCp866) + "</mark>";
    return shownBytes(bytes.substr(0, at), asCp866) + place + shownBytes(bytes.substr(at + length), asCp866);
}

std::string_view encodingName(std::string_view bytes) {
    if (readAsCp866(bytes)) return "CP866";
    bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return ascii ? "ASCII" : "UTF-8";
}

bool utf8BeyondAscii(std::string_view bytes) { return encodingName(bytes) == "UTF-8"; }

std::string_view languageOf(std::string_view utf8) {
    // The Cyrillic letters А..я and Ё, ё start with the bytes D0 and D1.
    for (std::size_t i = 0; i + 1 < utf8.size(); ++i) {
        auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead == 0xD0 || lead == 0xD1) return " lang=\"ru\"";
    }
    return {};
}

namespace {

std::vector<std::string_view> linesOf(std::string_view bytes) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool sameTokens(std::string_view a, std::string_view b) {
    std::vector<Token> left = tokensOf(a);
    std::vector<Token> right = tokensOf(b);
    if (left.size() != right.size()) return false;
    for (std::size_t i = 0; i < left.size(); ++i) {
        if (a.substr(left[i].begin, left[i].end - left[i].begin) !=
            b.substr(right[i].begin, right[i].end - right[i].begin))
            return false;
    }
    return true;
}

}  // namespace

std::string lineDiffRows(const FileGlimpse& output, const FileGlimpse& answer) {
    constexpr std::size_t Context = 3;
    std::vector<std::string_view> printed = linesOf(output.bytes);
    std::vector<std::string_view> expected = linesOf(answer.bytes);
    // A last line cut by the end of a head is not compared.
    std::size_t printedWhole = printed.size() - (output.bytes.size() < output.size && !printed.empty() ? 1 : 0);
    std::size_t expectedWhole = expected.size() - (answer.bytes.size() < answer.size && !expected.empty() ? 1 : 0);
    std::size_t common = std::min(printedWhole, expectedWhole);
    std::size_t first = 0;
    while (first < common && sameTokens(printed[first], expected[first])) ++first;
    bool differs = first < common || (first == common && printedWhole != expectedWhole &&
                                      (printedWhole == printed.size() || expectedWhole == expected.size()));
    if (!differs) return {};
    bool outputCp866 = readAsCp866(output.bytes);
    bool answerCp866 = readAsCp866(answer.bytes);
    std::string rows;
    std::size_t from = first > Context ? first - Context : 0;
    std::size_t to = std::min(std::max(printed.size(), expected.size()), first + Context + 1);
    for (std::size_t i = from; i < to; ++i) {
        bool same = i < printed.size() && i < expected.size() && sameTokens(printed[i], expected[i]);
        auto cell = [&](const std::vector<std::string_view>& lines, bool cp866) {
            return i < lines.size() ? "<td><code>" + shownBytes(lines[i], cp866) + "</code></td>"
                                    : std::string("<td class=\"none\">(no line)</td>");
        };
        rows += std::string("<tr class=\"") +
                (same         ? "same"
                 : i == first ? "wrong first"
                              : "wrong") +
                "\"><th scope=\"row\">" + std::to_string(i + 1) + "</th>" + cell(expected, answerCp866) +
                cell(printed, outputCp866) + "</tr>";
    }
    return rows;
}

std::string cutNote(const FileGlimpse& glimpse, bool tail) {
    if (!glimpse.read || glimpse.bytes.size() >= glimpse.size) return {};
    std::uint64_t cut = glimpse.size - glimpse.bytes.size();
    return std::to_string(cut) + (cut == 1 ? " byte" : " bytes") + (tail ? " before these" : " more") + " not shown (" +
           std::to_string(glimpse.size) + " in all)";
}

}  // namespace batchjudge
