#include "html_text.h"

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

std::string cutNote(const FileGlimpse& glimpse, bool tail) {
    if (!glimpse.read || glimpse.bytes.size() >= glimpse.size) return {};
    std::uint64_t cut = glimpse.size - glimpse.bytes.size();
    return std::to_string(cut) + (cut == 1 ? " byte" : " bytes") + (tail ? " before these" : " more") + " not shown (" +
           std::to_string(glimpse.size) + " in all)";
}

}  // namespace batchjudge
