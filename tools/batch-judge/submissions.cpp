#include "submissions.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "checkbase/platform.h"
#include "process_run.h"
#include "test_folder.h"

namespace batchjudge {

namespace {

// The folders, in the order their programs run: accepted ones first, as
// the time limit may come from them.
struct FolderRow {
    Expected expected;
    std::string_view folder;
    std::string_view verdict;  // the verdict it must show at least once; empty: none
};
constexpr FolderRow Folders[] = {
    {Expected::Accepted, "accepted", ""},
    {Expected::SlowAccepted, "slow_accepted", "TL"},
    {Expected::PartiallyAccepted, "partially_accepted", ""},
    {Expected::WrongAnswer, "wrong_answer", "WA"},
    {Expected::PresentationError, "presentation_error", "PE"},
    {Expected::TimeLimit, "time_limit_exceeded", "TL"},
    {Expected::RuntimeError, "run_time_error", "RE"},
    {Expected::Rejected, "rejected", "rejection"},
    {Expected::BruteForce, "brute_force", "TL"},
};

const FolderRow& rowOf(Expected expected) {
    for (const FolderRow& row : Folders) {
        if (row.expected == expected) return row;
    }
    return Folders[0];
}

// The longest "#!" line read; the kernel takes no longer one either.
constexpr std::size_t ShebangLimit = 256;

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

std::string_view expectedFolder(Expected expected) { return rowOf(expected).folder; }

namespace {

// A program that is one file: by its language, else as it is.
void addFile(SubmissionFolder& found, const std::vector<Language>& languages, const std::string& root,
             const std::string& name, Expected expected) {
    std::string path = root + "/" + name;
    Submission submission{name, expected, {path}, nullptr, path.substr(0, path.rfind('/')), {path}};
    submission.language = detectLanguage(languages, {path});
    if (submission.language == nullptr && access(path.c_str(), X_OK) != 0) {
        std::optional<std::vector<std::string>> script = scriptCommand(path);
        if (!script) {
            found.notRun.push_back(name + " (of no language, not executable, no #! line)");
            return;
        }
        submission.command = *script;
    }
    found.submissions.push_back(submission);
}

// A program that is a folder of files, by its language.
void addFolder(SubmissionFolder& found, const std::vector<Language>& languages, const std::string& root,
               const std::string& name, const std::vector<std::string>& files, Expected expected) {
    Submission submission{name, expected, {}, nullptr, root + "/" + name, {}};
    submission.files.reserve(files.size());
    for (const std::string& file : files) submission.files.push_back(std::string(root).append("/").append(file));
    submission.language = detectLanguage(languages, submission.files);
    if (submission.language == nullptr) {
        found.notRun.push_back(name + "/ (a folder without sources of a known language)");
        return;
    }
    found.submissions.push_back(submission);
}

std::string knownFoldersText() {
    std::string text;
    for (std::size_t i = 0; i < std::size(Folders); ++i) {
        text += std::string(i == 0                        ? ""
                            : i + 1 == std::size(Folders) ? " and "
                                                          : ", ") +
                std::string(Folders[i].folder) + "/";
    }
    return text;
}

}  // namespace

SubmissionFolder findSubmissions(const std::string& folder, const std::vector<Language>& languages, FolderWalk& walk) {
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
    for (const FolderRow& row : Folders) {
        std::string prefix = std::string(row.folder) + "/";
        // The programs in the folder's order: a file, or a folder's files together.
        std::vector<std::pair<std::string, std::vector<std::string>>> programs;
        for (const std::string& file : *files) {
            if (!file.starts_with(prefix)) continue;
            std::string base = file.substr(prefix.size());
            if (base.starts_with(".")) continue;
            std::size_t slash = base.find('/');
            std::string program = prefix + base.substr(0, slash);
            if (programs.empty() || programs.back().first != program) programs.push_back({program, {}});
            if (slash != std::string::npos) programs.back().second.push_back(file);
        }
        for (const auto& [name, inside] : programs) {
            if (inside.empty()) {
                addFile(found, languages, root, name, row.expected);
            } else {
                addFolder(found, languages, root, name, inside, row.expected);
            }
        }
    }
    for (const std::string& file : *files) {
        std::size_t slash = file.find('/');
        std::string top = file.substr(0, slash);
        bool known = std::any_of(std::begin(Folders), std::end(Folders),
                                 [&](const FolderRow& row) { return row.folder == top; });
        if (!known && !file.starts_with(".")) found.notRun.push_back(file + " (in no folder of a known verdict)");
    }
    if (found.submissions.empty() && found.problem.empty()) {
        found.problem = "no programs to run in " + folder + " (looked in " + knownFoldersText() + ")";
        for (const std::string& entry : found.notRun) found.problem += "; not run: " + entry;
    }
    return found;
}

bool breaksExpectation(Expected expected, Verdict verdict) {
    if (verdict == Verdict::Fail) return true;
    switch (expected) {
        case Expected::Accepted: return verdict != Verdict::Accepted;
        case Expected::PartiallyAccepted: return verdict != Verdict::Accepted && verdict != Verdict::PartialCredit;
        case Expected::SlowAccepted:
        case Expected::BruteForce: return verdict != Verdict::Accepted && verdict != Verdict::TimeLimit;
        default: break;
    }
    return false;
}

bool showsExpected(Expected expected, Verdict verdict) {
    switch (expected) {
        case Expected::Accepted: return verdict == Verdict::Accepted;
        case Expected::PartiallyAccepted: return verdict == Verdict::PartialCredit;
        // Judging systems count a presentation error as a wrong answer.
        case Expected::WrongAnswer: return verdict == Verdict::WrongAnswer || verdict == Verdict::PresentationError;
        case Expected::PresentationError: return verdict == Verdict::PresentationError;
        case Expected::SlowAccepted:
        case Expected::BruteForce:
        case Expected::TimeLimit: return verdict == Verdict::TimeLimit;
        // The package format knows no memory verdict: running out of memory is a run-time error there.
        case Expected::RuntimeError: return verdict == Verdict::RuntimeError || verdict == Verdict::MemoryLimit;
        case Expected::Rejected: return verdict != Verdict::Accepted && verdict != Verdict::Fail;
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
    bool acceptedOnes = expected == Expected::Accepted || expected == Expected::PartiallyAccepted;
    std::vector<std::string> reasons;
    if (fails > 0) reasons.push_back("FAIL on " + tests(fails));
    if (breaking > 0) {
        std::string_view allowed = expected == Expected::Accepted            ? "AC"
                                   : expected == Expected::PartiallyAccepted ? "AC or PC"
                                                                             : "AC or TL";
        reasons.push_back("not " + std::string(allowed) + " on " + tests(breaking));
    }
    if (!shown && !acceptedOnes) reasons.push_back("no " + std::string(rowOf(expected).verdict) + " on any test");
    if (acceptedOnes && verdicts.empty()) reasons.push_back("no test");
    if (expected == Expected::PartiallyAccepted && !shown && !verdicts.empty() && reasons.empty()) {
        check.warning = "accepted on every test: a program for accepted/";
    }
    check.failed = fails > 0;
    check.met = reasons.empty();
    for (const std::string& reason : reasons) check.why += (check.why.empty() ? "" : ", ") + reason;
    return check;
}

SubmissionCheck checkSubmission(Expected expected, const std::vector<Verdict>& atLimit,
                                const std::vector<Verdict>& withMargin) {
    if (expected == Expected::SlowAccepted) {
        // AC with the margin, and too slow for the limit.
        SubmissionCheck check = checkSubmission(Expected::Accepted, withMargin);
        SubmissionCheck slow = checkSubmission(Expected::SlowAccepted, atLimit);
        if (check.met && !slow.met) {
            check.met = false;
            check.why = slow.why;
        }
        return check;
    }
    SubmissionCheck check = checkSubmission(expected, atLimit);
    if (atLimit == withMargin) return check;
    SubmissionCheck margin = checkSubmission(expected, withMargin);
    std::string depends = "its verdicts depend on the safety margin";
    if (!check.met && margin.met) {
        margin.warning = "met only with the safety margin (" + check.why + " at the time limit)";
        return margin;
    }
    if (check.warning.empty()) check.warning = depends;
    return check;
}

}  // namespace batchjudge
