// Runs validator-adapter as a whole process the way judging systems do, with
// control over what the tests need beyond harness::runProgram: a standard
// input that is closed or write-only, TMPDIR, a file-size limit, and a run
// that the test signals while it lasts. After each run the feedback folder
// and the scratch area (TMPDIR) are listed, so that every test sees what the
// adapter left behind.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "harness.h"

namespace adapter_test {

constexpr int Accepted = 42;
constexpr int Rejected = 43;
constexpr int JudgeError = 1;
constexpr const char* ErrorPrefix = "validator-adapter: judge error: ";

enum class InputMode { Readable, Closed, WriteOnly };

struct Launch {
    std::vector<std::string> arguments;  // after the program's own name
    std::string standardInput = "/dev/null";
    InputMode inputMode = InputMode::Readable;
    // Standard output and error closed (nothing of them is then collected).
    bool outputClosed = false;
    bool errorsClosed = false;
    // Standard input a pseudo-terminal that is the adapter's controlling
    // terminal, the adapter in its foreground process group; the test
    // types on Started::terminalFd.
    bool terminalInput = false;
    std::string tmpdir;  // TMPDIR; empty: unset
    rlim_t fileSizeLimit = RLIM_INFINITY;
    int openFileLimit = 0;  // ulimit -n, through harness::openFileLimit; 0: none
    std::string program;    // the adapter to run; empty: the built one
    // Run as this user and group once standard input is open (-1: as is).
    int user = -1;
    int group = -1;
    std::string workingFolder;  // empty: this one
    // A process group of its own, which the adapter leads.
    bool ownGroup = false;
    // The file systems seem to make no unnamed files: every open(2) with
    // O_TMPFILE fails with EOPNOTSUPP (a seccomp filter, inherited by the
    // checker too).
    bool noUnnamedFiles = false;
    // Traced by the test (PTRACE_TRACEME): it stops at its exec, and the
    // test runs it on (runTraced); leak checking is off in a sanitizer build,
    // whose leak checker cannot trace a traced process.
    bool traced = false;
};

// A started adapter; its standard output and error go to pipes.
struct Started {
    pid_t pid = -1;
    int consoleFd = -1;
    int errorsFd = -1;
    int terminalFd = -1;  // the master side of terminalInput
};

Started start(const Launch& launch);
// Waits for it; exit code 128 + n when signal n ended it.
harness::ProcessResult await(const Started& started);
// Waits at most `seconds`; an adapter still running then is killed and the
// result says so (timedOut).
struct Awaited {
    harness::ProcessResult process;
    bool timedOut = false;
};
Awaited awaitWithin(const Started& started, double seconds);

// The names in a folder, sorted; nothing when it cannot be listed.
std::optional<std::vector<std::string>> listFolder(const std::string& path);
std::optional<std::string> readFile(const std::string& path);

struct AdapterRun {
    harness::ProcessResult process;
    std::optional<std::string> message;    // feedback/judgemessage.txt
    std::optional<std::string> errorFile;  // feedback/judgeerror.txt
    std::optional<std::vector<std::string>> feedbackEntries;
    std::optional<std::vector<std::string>> scratchEntries;  // what is left in TMPDIR
};

// One test: the files of the checker (nullopt: not created) and the bytes
// on the adapter's standard input.
struct Scenario {
    std::optional<std::string> input = std::string();
    std::optional<std::string> answer = std::string();
    std::string contestantOutput;
};

// A workspace with feedback/ and tmp/ (the adapter's TMPDIR).
class Adapter {
public:
    Adapter();

    const harness::Workspace& workspace() const { return workspace_; }
    std::string feedback() const { return workspace_.path("feedback"); }
    std::string scratch() const { return workspace_.path("tmp"); }
    std::string inputPath() const { return workspace_.path("input.txt"); }
    std::string answerPath() const { return workspace_.path("answer.txt"); }

    // Writes the scenario's files; returns the standard input's path.
    std::string prepare(const Scenario& scenario) const;
    // The package-format call: CHECKER input answer feedback [extra...].
    Launch packageFormat(const std::string& checker, const Scenario& scenario,
                         const std::vector<std::string>& extra = {}, const std::string& feedbackFolder = {}) const;
    // Runs it and collects what it left in feedbackFolder (feedback/ when empty).
    AdapterRun run(const Launch& launch, const std::string& feedbackFolder = {}) const;
    AdapterRun run(const std::string& checker, const Scenario& scenario, const std::string& feedbackFolder = {}) const;
    AdapterRun collect(const harness::ProcessResult& process, const std::string& feedbackFolder = {}) const;

private:
    harness::Workspace workspace_;
};

// A verdict the judging system accepts or rejects: no message on standard
// error, judgemessage.txt as expected (UTF-8) and nothing else left behind.
void expectVerdict(const AdapterRun& run, int exitCode, const std::string& message);

// A judge error: exit code 1, a line on standard error naming the problem,
// judgeerror.txt holding that line, and nothing of the run left in TMPDIR.
void expectJudgeError(const AdapterRun& run, const std::string& problem);

std::string fakeChecker();

// Waits, without any time limit that could judge speed, until the condition
// holds or a generous deadline passes.
bool eventually(const std::function<bool()>& condition);
// Gone, or a zombie that nobody will run again.
bool processGone(pid_t pid);

// A run whose stand-in checker waits to be ended: the adapter is started,
// the checker's process id is learnt, and the test acts on both.
struct WaitingRun {
    Started adapter;
    pid_t checker = -1;
};
WaitingRun startWaitingRun(const Adapter& adapter, const Launch& launch);
// The stand-in's orders for such a run: "sleep", "ignore" or "stop", with
// the file for its process id.
std::string waitingOrders(const Adapter& adapter, const std::string& order = "sleep");

// Result files of both dialects, texts in UTF-8.
std::string currentFile(const std::string& number, const std::string& description, const std::string& comment);
std::string legacyFile(const std::string& number, const std::string& description, const std::string& comment);

}  // namespace adapter_test
