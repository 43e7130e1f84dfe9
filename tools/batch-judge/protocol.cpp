#include "protocol.h"
#include "file_opening.h"

#include <cstdlib>

#include "checkbase/judge_exit_codes.h"
#include "checkbase/judge_io.h"
#include "checkbase/report_texts.h"
#include "checker_report.h"
#include "cp866_text.h"
#include "file_bytes.h"
#include "file_reading.h"

namespace batchjudge {

namespace {

// Of a message or a feedback file no more is read than of a result file.
constexpr std::size_t MessageLimit = adapter::ResultFileLimit;
// The exit code by which a CMS checker reports a fail.
constexpr int CmsFailExit = 1;

constexpr std::string_view FolderNames[] = {"own", "kattis", "cms", "ejudge"};

std::string utf8(const checkbase::ShortString& cp866) { return adapter::utf8FromCp866(cp866.view()); }

// The text without its line ends, its lines joined by blanks.
std::string oneLine(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return text;
}

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// What follows the verdict text: after the blank, when there is one.
std::string commentAfter(std::string_view message, std::size_t textLength) {
    std::string_view rest = message.substr(textLength);
    if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    return std::string(rest);
}

bool startsWithText(std::string_view message, std::string_view text) {
    return message.starts_with(text) && (message.size() == text.size() || message[text.size()] == ' ');
}

Outcome failOutcome(std::string comment) { return {Verdict::Fail, std::move(comment), std::nullopt}; }

// An accepted message: "ok", then the comment.
Outcome acceptance(std::string_view message) {
    std::string ok = utf8(checkbase::AcceptedText);
    std::string comment = startsWithText(message, ok) ? commentAfter(message, ok.size()) : std::string(message);
    return {Verdict::Accepted, comment, std::nullopt};
}

// "PC", an optional signed number, then the tail: the credit and the length
// of the text; nothing for any other message.
std::optional<std::pair<int, std::size_t>> partialCreditText(std::string_view message) {
    std::string word = utf8(checkbase::PartialCreditWord);
    std::string tail = utf8(checkbase::PartialCreditTail);
    if (!message.starts_with(word)) return std::nullopt;
    std::size_t at = word.size();
    bool negative = at < message.size() && message[at] == '-';
    if (negative) ++at;
    std::size_t digits = at;
    int credit = 0;
    while (at < message.size() && message[at] >= '0' && message[at] <= '9' && at - digits < 4) {
        credit = credit * 10 + (message[at] - '0');
        ++at;
    }
    if (negative && at == digits) return std::nullopt;
    if (!startsWithText(message.substr(at), tail)) return std::nullopt;
    return std::make_pair(negative ? -credit : credit, at + tail.size());
}

// A feedback file's text; nothing when it is missing, unreadable or over
// the limit.
std::optional<std::string> feedbackText(const std::string& path) {
    std::string bytes;
    if (adapter::readFileAt(path, MessageLimit, bytes) != adapter::FileRead::Whole) return std::nullopt;
    return bytes;
}

std::string endText(const RunRecord& run) { return "the checker ended with exit code " + std::to_string(run.status); }

// A fail the checker reported, in its own words.
Outcome reportedFail(const std::string& words) {
    std::string line = oneLine(words);
    return failOutcome("the checker reported a fail" + (line.empty() ? std::string() : ": " + line));
}

Outcome kattisOutcome(const RunRecord& run, const CheckerFiles& files) {
    std::string message = feedbackText(files.feedbackFolder + "/" + checkbase::JudgeMessageFile).value_or("");
    if (run.status == checkbase::PackageFormatExits.accepted) return acceptance(oneLine(message));
    if (run.status == checkbase::PackageFormatExits.wrongAnswer) return rejectionOfMessage(oneLine(message));
    if (run.status == checkbase::PackageFormatExits.judgeError) {
        std::optional<std::string> error = feedbackText(files.feedbackFolder + "/" + checkbase::JudgeErrorFile);
        return reportedFail(error ? *error : lastLineOf(files.errorFile, MessageLimit));
    }
    return failOutcome(endText(run));
}

// A score on the first line: 1.0, 0.0 or a fraction between.
std::optional<double> cmsScore(const std::string& console) {
    std::string line = oneLine(firstLine(console));
    char* end = nullptr;
    double score = std::strtod(line.c_str(), &end);
    if (line.empty() || end == line.c_str() || *end != '\0' || !(score >= 0 && score <= 1)) return std::nullopt;
    return score;
}

Outcome cmsOutcome(const RunRecord& run, const CheckerFiles& files) {
    std::string message = lastLineOf(files.errorFile, MessageLimit);
    if (run.status == CmsFailExit) return reportedFail(message);
    if (run.status != 0) return failOutcome(endText(run));
    std::optional<double> score = cmsScore(run.captured);
    if (!score) return failOutcome("the checker wrote no score of 0.0 to 1.0 on its standard output");
    if (*score == 1) return acceptance(message == "translate:success" ? "" : message);
    if (*score == 0)
        return message == "translate:wrong" ? Outcome{Verdict::WrongAnswer, "", std::nullopt}
                                            : rejectionOfMessage(message);
    return {Verdict::PartialCredit, message, std::nullopt};
}

Outcome ejudgeOutcome(const RunRecord& run, const CheckerFiles& files) {
    std::string message = lastLineOf(files.errorFile, MessageLimit);
    const checkbase::ExitCodes& codes = checkbase::EjudgeExits;
    if (run.status == codes.accepted) return acceptance(message);
    if (run.status == codes.presentationError) {
        std::string text = utf8(checkbase::PresentationErrorText);
        std::string comment = startsWithText(message, text) ? commentAfter(message, text.size()) : message;
        return {Verdict::PresentationError, comment, std::nullopt};
    }
    if (run.status == codes.wrongAnswer) return rejectionOfMessage(message);
    if (run.status == codes.judgeError) return reportedFail(message);
    return failOutcome(endText(run));
}

}  // namespace

std::string_view protocolName(Protocol protocol) { return FolderNames[static_cast<std::size_t>(protocol)]; }

std::optional<Protocol> protocolNamed(std::string_view name) {
    for (Protocol protocol : {Protocol::Own, Protocol::Kattis, Protocol::Cms, Protocol::Ejudge}) {
        if (protocolName(protocol) == name) return protocol;
    }
    return std::nullopt;
}

Protocol protocolOfProgram(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0) return Protocol::Own;
    std::string folder = path.substr(0, slash);
    std::size_t above = folder.rfind('/');
    std::string system = folder.substr(above == std::string::npos ? 0 : above + 1);
    std::string parent = above == std::string::npos ? std::string() : folder.substr(0, above);
    std::size_t parentSlash = parent.rfind('/');
    std::string parentName = parent.substr(parentSlash == std::string::npos ? 0 : parentSlash + 1);
    std::optional<Protocol> protocol = protocolNamed(system);
    if (!protocol || *protocol == Protocol::Own) return Protocol::Own;
    return parentName == "bin" || parentName == "answer-checkers" ? *protocol : Protocol::Own;
}

ProcessLaunch checkerLaunch(Protocol protocol, const std::string& checker, const CheckerFiles& files) {
    ProcessLaunch launch;
    openFilesSafely(launch);
    launch.program = checker;
    launch.standardError = files.errorFile.empty() ? "/dev/null" : files.errorFile;
    switch (protocol) {
        case Protocol::Own:
            launch.arguments = {files.input, files.output, files.answer, files.resultFile};
            launch.standardError = "/dev/null";
            break;
        case Protocol::Kattis:
            launch.arguments = {files.input, files.answer, files.feedbackFolder};
            launch.standardInput = files.output;
            break;
        case Protocol::Cms: launch.arguments = {files.input, files.answer, files.output}; break;
        case Protocol::Ejudge: launch.arguments = {files.input, files.output, files.answer}; break;
    }
    launch.captureLimit = adapter::ConsoleLimit;
    return launch;
}

Outcome foreignOutcome(Protocol protocol, const RunRecord& run, const CheckerFiles& files) {
    if (run.ending == RunEnding::NotStarted) return failOutcome(run.problem);
    if (run.ending != RunEnding::Exited)
        return failOutcome("the checker was ended by signal " + std::to_string(run.status));
    switch (protocol) {
        case Protocol::Kattis: return kattisOutcome(run, files);
        case Protocol::Cms: return cmsOutcome(run, files);
        case Protocol::Ejudge: return ejudgeOutcome(run, files);
        case Protocol::Own: break;
    }
    return failOutcome("no protocol");
}

Outcome rejectionOfMessage(std::string_view message) {
    std::string wrong = utf8(checkbase::WrongAnswerText);
    std::string format = utf8(checkbase::PresentationErrorText);
    std::string legacyCredit = utf8(checkbase::LegacyPartialCreditText);
    if (startsWithText(message, wrong))
        return {Verdict::WrongAnswer, commentAfter(message, wrong.size()), std::nullopt};
    if (startsWithText(message, format)) {
        return {Verdict::PresentationError, commentAfter(message, format.size()), std::nullopt};
    }
    if (startsWithText(message, legacyCredit)) {
        return {Verdict::PartialCredit, commentAfter(message, legacyCredit.size()), std::nullopt};
    }
    if (std::optional<std::pair<int, std::size_t>> credit = partialCreditText(message)) {
        return {Verdict::PartialCredit, commentAfter(message, credit->second), credit->first};
    }
    return {Verdict::WrongAnswer, std::string(message), std::nullopt};
}

}  // namespace batchjudge
