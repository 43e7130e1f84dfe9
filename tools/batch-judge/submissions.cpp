#include "submissions.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "checkbase/platform.h"
#include "child_process.h"
#include "test_folder.h"

namespace batchjudge {

namespace {

constexpr Expected AllExpected[] = {Expected::Accepted, Expected::WrongAnswer, Expected::PresentationError,
                                    Expected::TimeLimit, Expected::RuntimeError};

// The longest "#!" line read; the kernel takes no longer one either.
constexpr std::size_t ShebangLimit = 256;

std::string_view expectedVerdictWord(Expected expected) {
    switch (expected) {
        case Expected::Accepted: return "AC";
        case Expected::WrongAnswer: return "WA";
        case Expected::PresentationError: return "PE";
        case Expected::TimeLimit: return "TL";
        case Expected::RuntimeError: return "RE";
    }
    return "AC";
}

// The first bytes of a file, up to limit; nothing when it cannot be opened.
std::optional<std::string> fileStart(const std::string& path, std::size_t limit) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    std::string bytes(limit, '\0');
    std::size_t got = 0;
    while (got < limit) {
        ssize_t part = checkbase::readRetrying(fd, bytes.data() + got, limit - got);
        if (part <= 0) break;
        got += static_cast<std::size_t>(part);
    }
    close(fd);
    bytes.resize(got);
    return bytes;
}

// The words that run a script without the executable bit, as the kernel
// reads its "#!" line: the interpreter, then the rest of the line as one
// argument when there is any; nothing when it has no such line.
std::optional<std::vector<std::string>> scriptCommand(const std::string& path) {
    std::optional<std::string> start = fileStart(path, ShebangLimit);
    if (!start || !start->starts_with("#!")) return std::nullopt;
    std::string line = start->substr(2, start->find('\n') - 2);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t begin = line.find_first_not_of(" \t");
    if (begin == std::string::npos) return std::nullopt;
    std::size_t end = line.find_first_of(" \t", begin);
    std::vector<std::string> words = {line.substr(begin, end == std::string::npos ? end : end - begin)};
    if (end != std::string::npos) {
        std::size_t argument = line.find_first_not_of(" \t", end);
        std::size_t last = line.find_last_not_of(" \t");
        if (argument != std::string::npos) words.push_back(line.substr(argument, last + 1 - argument));
    }
    words.push_back(path);
    return words;
}

}  // namespace

std::string_view expectedFolder(Expected expected) {
    switch (expected) {
        case Expected::Accepted: return "accepted";
        case Expected::WrongAnswer: return "wrong_answer";
        case Expected::PresentationError: return "presentation_error";
        case Expected::TimeLimit: return "time_limit_exceeded";
        case Expected::RuntimeError: return "run_time_error";
    }
    return "accepted";
}

SubmissionFolder findSubmissions(const std::string& folder, FolderWalk& walk) {
    SubmissionFolder found;
    std::string failed;
    std::size_t refusedBefore = walk.notRun.size();
    std::optional<std::vector<std::string>> files = filesBelow(folder, "", walk, failed);
    if (!files) {
        found.problem = "the submissions folder: " + failed;
        return found;
    }
    found.notRun.assign(walk.notRun.begin() + static_cast<std::ptrdiff_t>(refusedBefore), walk.notRun.end());
    std::string root = absolutePath(folder);
    for (Expected expected : AllExpected) {
        std::string prefix = std::string(expectedFolder(expected)) + "/";
        for (const std::string& file : *files) {
            if (!file.starts_with(prefix)) continue;
            std::string base = file.substr(prefix.size());
            if (base.starts_with(".")) continue;
            if (base.find('/') != std::string::npos) {
                found.notRun.push_back(file + " (in a subfolder)");
                continue;
            }
            std::string path = root;
            path.append("/").append(file);
            Submission submission{file, expected, {path}};
            if (access(path.c_str(), X_OK) != 0) {
                std::optional<std::vector<std::string>> script = scriptCommand(path);
                if (!script) {
                    found.notRun.push_back(file + " (not executable, no #! line)");
                    continue;
                }
                submission.command = *script;
            }
            found.submissions.push_back(submission);
        }
    }
    for (const std::string& file : *files) {
        std::size_t slash = file.find('/');
        std::string top = file.substr(0, slash);
        bool known = std::any_of(std::begin(AllExpected), std::end(AllExpected),
                                 [&](Expected expected) { return expectedFolder(expected) == top; });
        if (!known && !file.starts_with(".")) found.notRun.push_back(file + " (in no folder of a known verdict)");
    }
    if (found.submissions.empty() && found.problem.empty()) {
        found.problem = "no programs to run in " + folder +
                        " (looked in accepted/, wrong_answer/, presentation_error/, time_limit_exceeded/ and "
                        "run_time_error/)";
        for (const std::string& entry : found.notRun) found.problem += "; not run: " + entry;
    }
    return found;
}

bool breaksExpectation(Expected expected, Verdict verdict) {
    if (verdict == Verdict::Fail) return true;
    return expected == Expected::Accepted && verdict != Verdict::Accepted;
}

bool showsExpected(Expected expected, Verdict verdict) {
    switch (expected) {
        case Expected::Accepted: return verdict == Verdict::Accepted;
        // Judging systems count a presentation error as a wrong answer.
        case Expected::WrongAnswer: return verdict == Verdict::WrongAnswer || verdict == Verdict::PresentationError;
        case Expected::PresentationError: return verdict == Verdict::PresentationError;
        case Expected::TimeLimit: return verdict == Verdict::TimeLimit;
        // The package format knows no memory verdict: running out of memory is a run-time error there.
        case Expected::RuntimeError: return verdict == Verdict::RuntimeError || verdict == Verdict::MemoryLimit;
    }
    return false;
}

SubmissionCheck checkSubmission(Expected expected, const std::vector<Verdict>& verdicts) {
    SubmissionCheck check;
    std::size_t fails = 0;
    std::size_t breaking = 0;
    bool shown = false;
    for (Verdict verdict : verdicts) {
        if (verdict == Verdict::Fail) {
            ++fails;
        } else if (breaksExpectation(expected, verdict)) {
            ++breaking;
        }
        shown = shown || showsExpected(expected, verdict);
    }
    auto tests = [](std::size_t count) { return std::to_string(count) + (count == 1 ? " test" : " tests"); };
    std::vector<std::string> reasons;
    if (fails > 0) reasons.push_back("FAIL on " + tests(fails));
    if (breaking > 0) reasons.push_back("not AC on " + tests(breaking));
    if (!shown && expected != Expected::Accepted) {
        reasons.push_back("no " + std::string(expectedVerdictWord(expected)) + " on any test");
    }
    if (expected == Expected::Accepted && verdicts.empty()) reasons.push_back("no test");
    check.failed = fails > 0;
    check.met = reasons.empty();
    for (const std::string& reason : reasons) check.why += (check.why.empty() ? "" : ", ") + reason;
    return check;
}

}  // namespace batchjudge
