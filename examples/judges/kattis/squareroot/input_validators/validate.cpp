// One line: an integer from 1 to 1000000000 without leading zeros, and a
// line end. Exit code 42 when the input is valid, 43 otherwise.
#include <cstdio>
#include <string>

int main() {
    std::string text;
    for (int c; (c = std::getchar()) != EOF;) text += static_cast<char>(c);
    if (text.size() < 2 || text.size() > 11 || text.back() != '\n') return 43;
    const std::string digits = text.substr(0, text.size() - 1);
    if (digits[0] < '1' || digits[0] > '9') return 43;
    for (char c : digits) {
        if (c < '0' || c > '9') return 43;
    }
    return std::stoll(digits) <= 1000000000LL ? 42 : 43;
}
