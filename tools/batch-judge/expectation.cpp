#include "expectation.h"

#include <cerrno>
#include <set>

#include "display_text.h"
#include "error_text.h"
#include "file_reading.h"

namespace batchjudge {

namespace {

bool isVerdictWord(const std::string& word) {
    static const std::set<std::string> Words = {"AC", "WA", "PE", "PC", "FAIL", "TL", "ML", "RE"};
    if (Words.count(word) != 0) return true;
    if (word.size() < 3 || word.size() > 8 || !word.starts_with("PC")) return false;
    return word.find_first_not_of("0123456789", 2) == std::string::npos;
}

bool matches(const std::string& word, const Outcome& outcome) {
    if (word == "PC") return outcome.verdict == Verdict::PartialCredit;
    return word == verdictWordOf(outcome);
}

}  // namespace

std::string verdictWordOf(const Outcome& outcome) {
    std::string name = verdictName(outcome);
    if (outcome.credit) name.erase(2, 1);
    return name;
}

std::optional<Expectation> readExpectation(const std::string& text, std::string& problem) {
    Expectation expectation;
    expectation.text = text;
    if (text == "accepted" || text == "rejected") {
        expectation.kind = text == "accepted" ? ExpectationKind::Accepted : ExpectationKind::Rejected;
        return expectation;
    }
    expectation.kind = ExpectationKind::PerTest;
    std::string bytes;
    adapter::FileRead read = adapter::readFileAt(text, ExpectationFileLimit, bytes);
    if (read == adapter::FileRead::Failed) {
        problem = "cannot read the expectation file " + text + ": " + errorText(errno);
        return std::nullopt;
    }
    if (read == adapter::FileRead::OverLimit) {
        problem = "the expectation file " + text + " is over " + std::to_string(ExpectationFileLimit >> 20) + " MiB";
        return std::nullopt;
    }
    std::size_t start = 0;
    int number = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        std::size_t blank = line.find_first_of(" \t");
        std::size_t name = blank == std::string::npos ? blank : line.find_first_not_of(" \t", blank);
        std::string word = line.substr(0, blank);
        if (!isVerdictWord(word) || name == std::string::npos) {
            problem = text + ":" + std::to_string(number) + ": not a line of VERDICT NAME: " + displayText(line);
            return std::nullopt;
        }
        if (!expectation.byTest.emplace(line.substr(name), word).second) {
            problem = text + ":" + std::to_string(number) + ": a second line for " + nameText(line.substr(name));
            return std::nullopt;
        }
    }
    return expectation;
}

ExpectationCheck checkExpectation(const Expectation& expectation, const std::vector<TestCase>& tests,
                                  const std::vector<TestResult>& results) {
    ExpectationCheck check;
    switch (expectation.kind) {
        case ExpectationKind::None: return check;
        case ExpectationKind::Accepted:
            for (std::size_t i = 0; i < tests.size(); ++i) {
                if (results[i].outcome.verdict == Verdict::Accepted) continue;
                check.misses.push_back(nameText(tests[i].name) + ": " + verdictName(results[i].outcome) +
                                       ", expected AC");
            }
            check.met = check.misses.empty();
            return check;
        case ExpectationKind::Rejected: {
            // A fail is the checker's or the jury's fault, no rejection of the output.
            bool rejected = false;
            bool failed = false;
            for (std::size_t i = 0; i < tests.size(); ++i) {
                Verdict verdict = results[i].outcome.verdict;
                if (verdict == Verdict::Fail) {
                    failed = true;
                    check.misses.push_back(nameText(tests[i].name) + ": FAIL, expected a verdict on the output");
                }
                rejected = rejected || (verdict != Verdict::Accepted && verdict != Verdict::Fail);
            }
            if (!rejected) {
                check.misses.push_back(failed ? "no test was rejected, expected at least one rejection"
                                              : "every test was accepted, expected at least one rejection");
            }
            check.met = check.misses.empty();
            return check;
        }
        case ExpectationKind::PerTest: break;
    }
    std::set<std::string> seen;
    for (std::size_t i = 0; i < tests.size(); ++i) {
        auto expected = expectation.byTest.find(tests[i].name);
        if (expected == expectation.byTest.end()) {
            check.misses.push_back(nameText(tests[i].name) + ": " + verdictName(results[i].outcome) +
                                   ", no verdict expected");
            continue;
        }
        seen.insert(tests[i].name);
        if (!matches(expected->second, results[i].outcome)) {
            check.misses.push_back(nameText(tests[i].name) + ": " + verdictName(results[i].outcome) + ", expected " +
                                   expected->second);
        }
    }
    for (const auto& [name, word] : expectation.byTest) {
        if (seen.count(name) == 0) check.misses.push_back(nameText(name) + ": no such test, expected " + word);
    }
    check.met = check.misses.empty();
    return check;
}

}  // namespace batchjudge
