#include "protocol.h"
#include "file_opening.h"

#include "cms/cms.h"
#include "ejudge/ejudge.h"
#include "file_bytes.h"
#include "file_reading.h"
#include "kattis/kattis.h"
#include "own/reading.h"

namespace batchjudge {

namespace {

// Of a message or a feedback file no more is read than of a result file.
constexpr std::size_t MessageLimit = adapter::ResultFileLimit;

struct ProtocolRow {
    Protocol protocol;
    std::string_view name;
    const checkbase::CommandLine* commandLine;
    // The verdict read back; the own protocol's is read by checkerOutcome.
    checkbase::Outcome (*outcomeOf)(const checkbase::RunTraces& traces);
};

constexpr ProtocolRow Protocols[] = {
    {Protocol::Own, "own", &checkbase::OwnCommandLine, nullptr},
    {Protocol::Kattis, "kattis", &checkbase::KattisCommandLine, checkbase::kattis::outcomeOf},
    {Protocol::Cms, "cms", &checkbase::CmsCommandLine, checkbase::cms::outcomeOf},
    {Protocol::Ejudge, "ejudge", &checkbase::EjudgeCommandLine, checkbase::ejudge::outcomeOf},
};

const ProtocolRow& rowOf(Protocol protocol) { return Protocols[static_cast<std::size_t>(protocol)]; }

// A file the run left; nothing when it is missing, unreadable or over the
// limit.
std::optional<std::string> leftFile(const std::string& path) {
    std::string bytes;
    if (adapter::readFileAt(path, MessageLimit, bytes) != adapter::FileRead::Whole) return std::nullopt;
    return bytes;
}

}  // namespace

std::string_view protocolName(Protocol protocol) { return rowOf(protocol).name; }

std::optional<Protocol> protocolNamed(std::string_view name) {
    if (name == "legacy") return Protocol::Own;
    for (const ProtocolRow& row : Protocols) {
        if (row.name == name) return row.protocol;
    }
    return std::nullopt;
}

std::vector<std::string> argumentsOf(const checkbase::CommandLine& line, const CheckerFiles& files) {
    std::vector<std::string> arguments(static_cast<std::size_t>(line.resultFile != 0 ? line.resultFile : line.count));
    auto place = [&](int at, const std::string& path) {
        if (at > 0) arguments[static_cast<std::size_t>(at - 1)] = path;
    };
    place(line.input, files.input);
    place(line.output, files.output);
    place(line.answer, files.answer);
    place(line.feedbackFolder, files.feedbackFolder);
    place(line.resultFile, files.resultFile);
    return arguments;
}

ProcessLaunch checkerLaunch(Protocol protocol, const std::string& checker, const CheckerFiles& files) {
    const checkbase::CommandLine& line = *rowOf(protocol).commandLine;
    ProcessLaunch launch;
    openFilesSafely(launch);
    launch.program = checker;
    launch.arguments = argumentsOf(line, files);
    if (line.output == 0) launch.standardInput = files.output;
    // The own protocol tells nothing on standard error.
    const bool errors = protocol != Protocol::Own && !files.errorFile.empty();
    launch.standardError = errors ? files.errorFile : "/dev/null";
    launch.captureLimit = adapter::ConsoleLimit;
    return launch;
}

Outcome foreignOutcome(Protocol protocol, const RunRecord& run, const CheckerFiles& files) {
    if (run.ending == RunEnding::NotStarted) return {Verdict::Fail, run.problem, std::nullopt};
    if (run.ending != RunEnding::Exited) {
        return {Verdict::Fail, "the checker was ended by signal " + std::to_string(run.status), std::nullopt};
    }
    const ProtocolRow& row = rowOf(protocol);
    if (row.outcomeOf == nullptr) return {Verdict::Fail, "no protocol", std::nullopt};
    checkbase::RunTraces traces;
    traces.exitCode = run.status;
    traces.standardOutput = run.captured;
    traces.standardError = lastLineOf(files.errorFile, MessageLimit);
    if (row.commandLine->feedbackFolder != 0) {
        traces.resultFile = leftFile(files.feedbackFolder + "/" + checkbase::kattis::MessageFile);
        traces.errorFile = leftFile(files.feedbackFolder + "/" + checkbase::kattis::ErrorFile);
    }
    return row.outcomeOf(traces);
}

}  // namespace batchjudge
