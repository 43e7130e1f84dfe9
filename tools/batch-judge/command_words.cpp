#include "command_words.h"

namespace batchjudge {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

}  // namespace

std::optional<std::vector<std::string>> splitCommandWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;  // "" is a word of its own
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i++];
        if (isBlank(c)) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        if (c == '\\') {
            if (i == text.size()) return std::nullopt;
            char next = text[i++];
            if (next != '\n') word += next;  // a backslash before a line end joins the lines
        } else if (c == '\'') {
            std::size_t end = text.find('\'', i);
            if (end == std::string_view::npos) return std::nullopt;
            word.append(text.substr(i, end - i));
            i = end + 1;
        } else if (c == '"') {
            for (;;) {
                if (i == text.size()) return std::nullopt;
                char inner = text[i++];
                if (inner == '"') break;
                if (inner == '\\' && i < text.size() &&
                    (text[i] == '$' || text[i] == '`' || text[i] == '"' || text[i] == '\\' || text[i] == '\n')) {
                    inner = text[i++];
                    if (inner == '\n') continue;
                }
                word += inner;
            }
        } else {
            word += c;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

std::vector<std::string> blankSeparatedWords(std::string_view text) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while ((at = text.find_first_not_of(" \t\n", at)) != std::string_view::npos) {
        std::size_t end = text.find_first_of(" \t\n", at);
        words.emplace_back(text.substr(at, end == std::string_view::npos ? end : end - at));
        at = end;
    }
    return words;
}

}  // namespace batchjudge
