// batch-judge CHECKER TESTS [OUTPUTS] [options]: judges a whole folder of
// tests with one checker, in parallel, and reports a verdict per test; with
// --submissions, every program of a problem package's submissions folder.
#include <fnmatch.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

#include "checkbase/platform.h"
#include "command_words.h"
#include "compilation.h"
#include "display_text.h"
#include "error_text.h"
#include "expectation.h"
#include "file_bytes.h"
#include "html_report.h"
#include "judge_test.h"
#include "keep_folder.h"
#include "languages.h"
#include "problem_config.h"
#include "progress_bar.h"
#include "report.h"
#include "scratch_folder.h"

namespace {

using namespace batchjudge;

constexpr int UsageExit = 2;
constexpr int InterruptedExit = 130;
constexpr std::uint64_t MiB = 1 << 20;
// The limits of a run when neither the command line nor the package gives any.
constexpr double DefaultTimeLimit = 2;
constexpr std::uint64_t DefaultMemoryMiB = 256;
// The processor time limit of the accepted submissions that the time limit
// is found from, when nothing gives it.
constexpr double UnknownTimeLimitCap = 60;

struct Arguments;
double wallLimitFor(const Arguments& arguments, double cpuSeconds);

struct Arguments {
    std::string checker;
    std::string tests;
    std::string outputs;
    std::string layout;
    std::string run;
    bool answers = false;
    std::string inputName;
    std::string outputName;
    double timeLimit = 0;           // 0: not given
    double wallTimeLimit = 0;       // 0: not given
    std::uint64_t memoryLimit = 0;  // 0: not given
    std::string languages;
    std::string buildCache;
    double checkerTimeLimit = 10;
    unsigned jobs = 0;
    std::string json;
    std::string junit;
    std::string expect;
    std::string html;
    std::string describer;
    std::string submissions;
    std::string keep;
    std::string protocol;
    std::vector<std::string> testGlobs;
    std::string writeExpect;
};

double wallLimitFor(const Arguments& arguments, double cpuSeconds) {
    return arguments.wallTimeLimit > 0 ? arguments.wallTimeLimit : 2 * cpuSeconds + 1;
}

int usageError(const std::string& reason) {
    std::fprintf(stderr, "batch-judge: %s\n", reason.c_str());
    return UsageExit;
}

int interrupted() {
    std::fputs("batch-judge: interrupted\n", stderr);
    return InterruptedExit;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool isExecutableFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::size_t terminalWidth() {
    winsize size{};
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 1) return size.ws_col - 1u;
    return 79;
}

extern "C" void onStopSignal(int) { requestStop(); }

void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

// A standard output that is a closed pipe (batch-judge ... | head -1) loses
// the table, not the report files or the exit status.
void ignoreBrokenPipes() {
    struct sigaction action {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    sigaction(SIGPIPE, &action, nullptr);
}

// The real path of a folder given, for telling what lies inside it.
std::string realFolder(const std::string& folder) {
    char* real = realpath(folder.c_str(), nullptr);
    if (real == nullptr) return absolutePath(folder);
    std::string path = real;
    std::free(real);
    return path;
}

// The describing build of the checker (bin/describe/chk_x beside
// bin/chk_x, or beside a judging system's build bin/<system>/chk_x, or
// installed as libexec/answer-checkers/describe/chk_x); empty when none.
std::string describerOf(const std::string& checker) {
    std::size_t slash = checker.rfind('/');
    std::string folder = checker.substr(0, slash);
    std::string name = checker.substr(slash + 1);
    for (const char* place : {"/describe/", "/../describe/", "/../libexec/answer-checkers/describe/"}) {
        std::string candidate = folder;
        candidate.append(place).append(name);
        if (isExecutableFile(candidate)) return candidate;
    }
    return {};
}

// The command line into settings; the reason in problem when it is unusable.
std::optional<Settings> settingsOf(const Arguments& arguments, std::string& problem) {
    Settings settings;
    settings.checker = programPath(arguments.checker);
    if (settings.checker.empty() || !isExecutableFile(settings.checker)) {
        problem = "cannot run the checker " + arguments.checker + ": no such executable file";
        return std::nullopt;
    }
    settings.protocol = arguments.protocol.empty() ? protocolOfProgram(settings.checker)
                                                   : protocolNamed(arguments.protocol).value_or(Protocol::Own);
    bool submissions = !arguments.submissions.empty();
    int modes = !arguments.outputs.empty() + !arguments.run.empty() + arguments.answers + submissions;
    if (modes != 1) {
        problem = "give exactly one of OUTPUTS, --run COMMAND, --answers and --submissions DIR";
        return std::nullopt;
    }
    if (arguments.run.empty() && !submissions && (!arguments.inputName.empty() || !arguments.outputName.empty())) {
        problem = "--input-name and --output-name go with --run or --submissions";
        return std::nullopt;
    }
    if (arguments.run.empty() && !submissions && !arguments.keep.empty()) {
        problem = "--keep goes with --run or --submissions";
        return std::nullopt;
    }
    if (submissions && (!arguments.expect.empty() || !arguments.writeExpect.empty())) {
        problem =
            "--expect and --write-expect go with one solution or output folder, not --submissions: "
            "there the folders are the expectation";
        return std::nullopt;
    }
    settings.mode = !arguments.outputs.empty() ? Mode::Outputs : arguments.answers ? Mode::Answers : Mode::Run;
    settings.outputsFolder = arguments.outputs;
    settings.checkerSeconds = arguments.checkerTimeLimit;
    settings.viewing = !arguments.html.empty();
    if (!arguments.describer.empty()) {
        if (arguments.html.empty()) {
            problem = "--describer goes with --html";
            return std::nullopt;
        }
        settings.describer = programPath(arguments.describer);
        if (settings.describer.empty() || !isExecutableFile(settings.describer)) {
            problem = "cannot run the describing build " + arguments.describer + ": no such executable file";
            return std::nullopt;
        }
    } else if (settings.viewing) {
        settings.describer = describerOf(settings.checker);
    }
    if (!arguments.keep.empty()) {
        settings.keepFolder = absolutePath(arguments.keep);
        settings.keepRoot = openKeepRoot(settings.keepFolder, problem);
        if (settings.keepRoot < 0) return std::nullopt;
    }
    settings.allowedFolders.push_back(realFolder(arguments.tests));
    if (!arguments.outputs.empty()) settings.allowedFolders.push_back(realFolder(arguments.outputs));
    // With --submissions, each program's command comes with it.
    if (settings.mode == Mode::Run && !submissions) {
        std::optional<std::vector<std::string>> words = splitCommandWords(arguments.run);
        if (!words || words->empty()) {
            problem = "--run: not a command: " + arguments.run;
            return std::nullopt;
        }
        std::string program = programPath(words->front());
        if (program.empty() || !isExecutableFile(program)) {
            problem = "--run: cannot run " + words->front() + ": no such executable file";
            return std::nullopt;
        }
        words->front() = program;
        settings.solution = *words;
    }
    if (settings.mode == Mode::Run) {
        settings.inputName = arguments.inputName;
        settings.outputName = arguments.outputName;
        for (const std::string* name : {&settings.inputName, &settings.outputName}) {
            if (name->find('/') != std::string::npos || *name == "." || *name == "..") {
                problem = "a file name without a folder is needed, not " + *name;
                return std::nullopt;
            }
        }
        ProcessLimits& limits = settings.solutionLimits;
        limits.cpuSeconds = arguments.timeLimit > 0 ? arguments.timeLimit : DefaultTimeLimit;
        limits.wallSeconds = wallLimitFor(arguments, limits.cpuSeconds);
        limits.memoryBytes = (arguments.memoryLimit > 0 ? arguments.memoryLimit : DefaultMemoryMiB) * MiB;
    }
    return settings;
}

// The files of the output folder that are no test's output.
std::vector<std::string> extraOutputs(const std::vector<std::string>& files, const std::vector<TestCase>& tests) {
    std::set<std::string> expected;
    for (const TestCase& test : tests) expected.insert(test.name + ".out");
    std::vector<std::string> extra;
    for (const std::string& file : files) {
        if (expected.count(file) == 0) extra.push_back(file);
    }
    return extra;
}

struct Progress {
    std::mutex lock;
    std::condition_variable changed;
    std::size_t done = 0;
    Tally tally{};
};

// Why the batch could not go on (a thread that could not start, memory
// that ran out); the first reason told is kept. The running programs are
// stopped as on an interruption.
struct Breakdown {
    std::mutex lock;
    std::string reason;

    void tell(const std::string& why) {
        {
            std::lock_guard<std::mutex> guard(lock);
            if (reason.empty()) reason = why;
        }
        requestStop();
    }
};

// Judges every test on jobs threads. Each test has a scratch folder of its
// own below root, named by its place in the batch. finished tells which
// tests ran to their end before a stop request.
std::vector<TestResult> judgeAll(const Settings& settings, const std::vector<TestCase>& tests, unsigned jobs,
                                 const std::string& root, Progress& progress, Breakdown& breakdown,
                                 std::vector<bool>& finished) {
    std::vector<TestResult> results(tests.size());
    std::vector<char> done(tests.size(), 0);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        try {
            for (;;) {
                std::size_t i = next.fetch_add(1);
                if (i >= tests.size() || stopRequested()) return;
                results[i] = judgeTest(settings, tests[i], root + "/" + std::to_string(i));
                done[i] = results[i].interrupted ? 0 : 1;
                std::lock_guard<std::mutex> guard(progress.lock);
                ++progress.done;
                ++progress.tally[tallyIndex(results[i].outcome.verdict)];
                progress.changed.notify_all();
            }
        } catch (const std::exception& error) {
            breakdown.tell(error.what());
        }
    };
    std::vector<std::thread> workers;
    for (unsigned j = 0; j < jobs && j < tests.size(); ++j) {
        try {
            workers.emplace_back(work);
        } catch (const std::system_error& error) {
            breakdown.tell("cannot start a thread: " + errorText(error.code().value()));
            break;
        }
    }
    for (std::thread& worker : workers) worker.join();
    finished.assign(done.begin(), done.end());
    return results;
}

void drawProgress(const std::string& line) {
    std::fprintf(stderr, "\r%s\x1b[K", line.c_str());
    std::fflush(stderr);
}

// Redraws the progress line until every test is judged, then wipes it. The
// workers never wait for the terminal: it is written outside the lock.
void showProgress(Progress& progress, std::size_t total, std::chrono::steady_clock::time_point start) {
    for (;;) {
        std::size_t done = 0;
        Tally tally{};
        {
            std::unique_lock<std::mutex> guard(progress.lock);
            done = progress.done;
            tally = progress.tally;
        }
        drawProgress(progressLine(done, total, tally, secondsSince(start), terminalWidth()));
        if (done == total || stopRequested()) break;
        std::unique_lock<std::mutex> guard(progress.lock);
        progress.changed.wait_for(guard, std::chrono::milliseconds(100),
                                  [&] { return progress.done == total || stopRequested(); });
    }
    drawProgress("");
}

// The tests whose names match one of the patterns; all without any.
std::vector<TestCase> selectedTests(const std::vector<TestCase>& tests, const std::vector<std::string>& globs) {
    if (globs.empty()) return tests;
    std::vector<TestCase> selected;
    for (const TestCase& test : tests) {
        bool matches = std::any_of(globs.begin(), globs.end(), [&](const std::string& glob) {
            return fnmatch(glob.c_str(), test.name.c_str(), 0) == 0;
        });
        if (matches) selected.push_back(test);
    }
    return selected;
}

// The expectation file of this run: a line "VERDICT NAME" per test.
bool writeExpectation(const std::string& path, const Batch& batch, std::string& problem) {
    std::string text = "# written by batch-judge; read back with --expect\n";
    for (std::size_t i = 0; i < batch.tests.size(); ++i) {
        const std::string& name = batch.tests[i].name;
        if (name.find_first_of("\r\n") != std::string::npos || name.starts_with(" ") || name.starts_with("\t")) {
            problem = "--write-expect: the test name " + nameText(name) + " cannot be written on a line";
            return false;
        }
        text += verdictWordOf(batch.results[i].outcome) + " " + name + "\n";
    }
    if (!writeFileBytes(path, text)) {
        problem = "cannot write " + path + ": " + errorText(errno);
        return false;
    }
    return true;
}

// What one batch and every batch of a submissions folder share while
// they run: the scratch root (a folder in it for each batch), the threads,
// the progress line and what broke the run.
struct Runner {
    std::string root;
    unsigned jobs = 1;
    Progress progress;
    Breakdown breakdown;
    std::size_t total = 0;  // tests of every batch
    std::size_t batches = 0;
    std::thread bar;
    std::chrono::steady_clock::time_point start;

    void begin() {
        start = std::chrono::steady_clock::now();
        if (isatty(STDERR_FILENO)) {
            // The first line before any test runs, so that the bar always starts at 0.
            drawProgress(progressLine(0, total, Tally{}, 0, terminalWidth()));
            try {
                bar = std::thread(showProgress, std::ref(progress), total, start);
            } catch (const std::system_error& error) {
                breakdown.tell("cannot start a thread: " + errorText(error.code().value()));
            }
        }
    }
    void end() {
        if (bar.joinable()) {
            {
                std::lock_guard<std::mutex> guard(progress.lock);
                progress.done = total;
                progress.changed.notify_all();
            }
            bar.join();
        }
        if (!removeTree(root)) {
            std::fprintf(stderr, "batch-judge: cannot remove the scratch folder %s: %s\n", root.c_str(),
                         errorText(errno).c_str());
        }
    }
};

// Judges the batch's tests with the settings; on a stop request, keeps
// only the tests that finished.
void runBatch(Runner& runner, const Settings& settings, Batch& batch) {
    batch.plannedTests = batch.tests.size();
    batch.started = std::time(nullptr);
    auto start = std::chrono::steady_clock::now();
    std::vector<bool> finished(batch.tests.size(), false);
    std::string root = runner.root + "/" + std::to_string(runner.batches++);
    if (mkdir(root.c_str(), 0700) != 0) {
        runner.breakdown.tell("cannot create the scratch folder " + root + ": " + errorText(errno));
    } else if (!stopRequested()) {
        batch.results = judgeAll(settings, batch.tests, runner.jobs, root, runner.progress, runner.breakdown, finished);
    }
    batch.results.resize(batch.tests.size());
    batch.wallSeconds = secondsSince(start);
    if (!stopRequested()) return;
    batch.interrupted = true;
    std::vector<TestCase> tests;
    std::vector<TestResult> results;
    for (std::size_t i = 0; i < batch.tests.size(); ++i) {
        if (!finished[i]) continue;
        tests.push_back(batch.tests[i]);
        results.push_back(batch.results[i]);
    }
    batch.tests = tests;
    batch.results = results;
}

Batch batchOf(const Arguments& arguments, const Settings& settings, const TestFolder& folder,
              const std::vector<TestCase>& tests) {
    Batch batch;
    batch.checker = arguments.checker;
    batch.testsFolder = arguments.tests;
    batch.layout = folder.layout;
    batch.mode = settings.mode;
    batch.tests = tests;
    batch.protocol = settings.protocol;
    batch.command = settings.solution;
    batch.limits = settings.solutionLimits;
    batch.checkerLimit = settings.checkerSeconds;
    batch.keepFolder = settings.keepFolder;
    return batch;
}

bool writeReports(const Arguments& arguments, const std::string& json, const std::string& junit, std::string& problem) {
    if (!arguments.json.empty() && !writeFileBytes(arguments.json, json)) {
        problem = "cannot write " + arguments.json + ": " + errorText(errno);
        return false;
    }
    if (!arguments.junit.empty() && !writeFileBytes(arguments.junit, junit)) {
        problem = "cannot write " + arguments.junit + ": " + errorText(errno);
        return false;
    }
    return true;
}

// The table may be lost (a closed pipe); the report files are not.
void printText(const std::string& text) { checkbase::writeAllTo(STDOUT_FILENO, text); }

// The scratch root and the threads, once the folders are walked; false,
// with the reason told, when no scratch root could be made.
bool startRunner(const Arguments& arguments, Runner& runner) {
    runner.root = makeScratchRoot();
    if (runner.root.empty()) {
        usageError("cannot create a scratch folder for the runs: " + errorText(errno));
        return false;
    }
    runner.jobs = arguments.jobs > 0 ? arguments.jobs : std::max(1u, std::thread::hardware_concurrency());
    return true;
}

// What the batch's results and walks say beyond the verdicts, on standard
// error; the exit status 2 when the run could not judge everything (the
// machine's fault, a program that cannot start, entries left out), else
// 0. A test is named by label, then its name.
int setupExit(const std::vector<std::pair<std::string, const TestResult*>>& faults, std::size_t leftOut) {
    if (!faults.empty()) {
        std::string more = faults.size() > 1 ? " (and " + std::to_string(faults.size() - 1) + " more)" : "";
        std::fprintf(stderr, "batch-judge: could not judge %s: %s%s\n", nameText(faults.front().first).c_str(),
                     displayText(faults.front().second->setupFault).c_str(), more.c_str());
    }
    if (leftOut > 0) {
        std::fprintf(stderr, "batch-judge: %zu %s of the folders given left out (see \"not run\")\n", leftOut,
                     leftOut == 1 ? "entry" : "entries");
    }
    return faults.empty() && leftOut == 0 ? 0 : UsageExit;
}

void addFaults(const Batch& batch, const std::string& label,
               std::vector<std::pair<std::string, const TestResult*>>& faults) {
    for (std::size_t i = 0; i < batch.tests.size(); ++i) {
        if (!batch.results[i].setupFault.empty()) faults.emplace_back(label + batch.tests[i].name, &batch.results[i]);
    }
}

// The reports of a submissions run, and its exit status.
int reportSubmissions(const Arguments& arguments, const Settings& settings, const SubmissionsRun& run,
                      const FolderWalk& walk) {
    printText(tableText(run));
    std::string problem;
    if (!writeReports(arguments, jsonText(run), junitText(run), problem)) return usageError(problem);
    if (!arguments.html.empty() && !writeFileBytes(arguments.html, htmlText(run))) {
        return usageError("cannot write " + arguments.html + ": " + errorText(errno));
    }
    std::fputs(describerNotice(settings.describer, run).c_str(), stderr);
    if (run.interrupted) return interrupted();
    bool failed = false;
    bool met = true;
    std::vector<std::pair<std::string, const TestResult*>> faults;
    for (const Batch& batch : run.runs) {
        SubmissionCheck check = submissionCheckOf(batch);
        met = met && check.met;
        addFaults(batch, batch.submission + ": ", faults);
        for (const TestResult& result : batch.results) {
            failed = failed || (result.outcome.verdict == Verdict::Fail && result.setupFault.empty());
        }
    }
    for (const CheckerTestResult& test : run.checkerTests) met = met && test.met;
    std::size_t leftOut = walk.notRun.size();
    if (setupExit(faults, leftOut) != 0 && !failed) return UsageExit;
    if (failed) {
        std::fprintf(stderr,
                     "batch-judge: the checker failed (FAIL) on some tests: a fault of the checker or "
                     "of the jury's data\n");
        return UsageExit;
    }
    return met ? 0 : 1;
}

// The package's problem.yaml and testdata.yaml, when TESTS is a package.
std::optional<ProblemConfig> packageConfig(const Arguments& arguments, std::string& problem) {
    struct stat info {};
    if (stat((arguments.tests + "/problem.yaml").c_str(), &info) != 0) return ProblemConfig{};
    return readProblemConfig(arguments.tests, problem);
}

// Each test its output validator flags: those of the nearest
// testdata.yaml above it under data/.
void giveValidatorFlags(const ProblemConfig& config, std::vector<TestCase>& tests) {
    for (TestCase& test : tests) {
        std::size_t slash = test.name.rfind('/');
        std::string folder = "data" + (slash == std::string::npos ? std::string() : "/" + test.name.substr(0, slash));
        test.validatorFlags = validatorFlagsFor(config, folder);
    }
}

// The package's limits where the command line gives none.
void applyPackageLimits(const Arguments& arguments, const ProblemConfig& config, Settings& settings) {
    if (!config.found) return;
    ProcessLimits& limits = settings.solutionLimits;
    if (arguments.memoryLimit == 0) limits.memoryBytes = config.memoryMiB * MiB;
    if (arguments.timeLimit == 0 && config.timeLimit) {
        limits.cpuSeconds = *config.timeLimit;
        limits.wallSeconds = wallLimitFor(arguments, limits.cpuSeconds);
    }
}

// The submissions of a language compiled, in parallel; the command of each
// that compiled, a batch of no tests for each that did not, a "not run"
// line for each that cannot be built here.
std::vector<Submission> buildSubmissions(const Arguments& arguments, const ProblemConfig& config,
                                         const Settings& settings, const Runner& runner, SubmissionFolder& found,
                                         SubmissionsRun& run, std::vector<Batch>& uncompiled) {
    std::vector<BuildRequest> requests;
    for (const Submission& submission : found.submissions) {
        if (submission.language != nullptr)
            requests.push_back({submission.language, submission.root, submission.files});
    }
    BuildSettings building;
    building.cacheFolder = !arguments.buildCache.empty() ? absolutePath(arguments.buildCache) : defaultBuildCache();
    if (building.cacheFolder.empty()) building.cacheFolder = runner.root + "/builds";
    building.limits.cpuSeconds = config.compilationSeconds;
    building.limits.wallSeconds = config.compilationSeconds;
    building.limits.memoryBytes = config.compilationMemoryMiB * MiB;
    building.memoryMiB = settings.solutionLimits.memoryBytes / MiB;
    std::vector<Build> builds = buildAll(requests, building, runner.jobs);
    std::vector<Submission> ready;
    std::size_t next = 0;
    for (Submission& submission : found.submissions) {
        if (submission.language == nullptr) {
            ready.push_back(submission);
            continue;
        }
        const Build& build = builds[next++];
        run.compiled += build.state != BuildState::Failed && !build.cached ? 1 : 0;
        run.cached += build.cached ? 1 : 0;
        if (build.state == BuildState::Failed) {
            run.notRun.push_back(submission.name + " (" + build.message + ")");
        } else if (build.state == BuildState::CompileError) {
            Batch batch;
            batch.checker = arguments.checker;
            batch.submission = submission.name;
            batch.expectedFolder = submission.expected;
            batch.language = submission.language->name;
            batch.compileError = true;
            batch.compilerMessage = build.message;
            batch.mode = Mode::Run;
            uncompiled.push_back(batch);
        } else {
            submission.command = build.run;
            ready.push_back(submission);
        }
    }
    return ready;
}

// The verdicts at the time limit of runs made with the safety margin: a
// run over the limit is TL there.
void applyTimeLimit(Batch& batch, double limit, double margin) {
    batch.limits.cpuSeconds = limit;
    if (margin <= limit) return;
    batch.marginSeconds = margin;
    batch.marginVerdicts = verdictsOf(batch);
    for (TestResult& result : batch.results) {
        if (result.interrupted || result.outcome.verdict == Verdict::Fail || result.solutionSeconds <= limit) continue;
        if (result.outcome.verdict == Verdict::TimeLimit && result.overWallClock) continue;
        result.outcome = Outcome{Verdict::TimeLimit, cpuTimeOverText(limit), std::nullopt};
        result.overWallClock = false;
    }
}

// The slowest accepted run: the longest processor time of a test of an
// accepted submission; below 0 when there is none.
double slowestAccepted(const std::vector<Batch>& batches) {
    double slowest = -1;
    for (const Batch& batch : batches) {
        if (batch.expectedFolder != Expected::Accepted) continue;
        for (const TestResult& result : batch.results) slowest = std::max(slowest, result.solutionSeconds);
    }
    return slowest;
}

// To the millisecond, without trailing zeros: "0.195", "5".
std::string numberText(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", value);
    std::string shown = text;
    while (shown.find('.') != std::string::npos && (shown.back() == '0' || shown.back() == '.')) {
        bool point = shown.back() == '.';
        shown.pop_back();
        if (point) break;
    }
    return shown;
}

// Every submission of the folder on every test, one after the other: the
// accepted ones first, the time limit found from them when nothing gives
// it, then the rest with the safety margin.
int judgeSubmissions(const Arguments& arguments, Settings settings, const TestFolder& folder,
                     const std::vector<TestCase>& tests, FolderWalk& walk, const ProblemConfig& config) {
    std::string problem;
    std::optional<std::vector<Language>> languages = loadLanguages(arguments.languages, problem);
    if (!languages) return usageError(problem);
    std::vector<std::string> testsNotRun = walk.notRun;
    SubmissionFolder found = findSubmissions(arguments.submissions, *languages, walk);
    if (!found.problem.empty()) return usageError(found.problem);
    if (stopRequested()) return interrupted();
    Runner runner;
    if (!startRunner(arguments, runner)) return UsageExit;
    SubmissionsRun run;
    run.folder = arguments.submissions;
    run.notRun = testsNotRun;
    run.notRun.insert(run.notRun.end(), found.notRun.begin(), found.notRun.end());
    run.plannedSubmissions = found.submissions.size();
    std::vector<std::string> order;
    for (const Submission& submission : found.submissions) order.push_back(submission.name);
    std::vector<Batch> uncompiled;
    auto buildStart = std::chrono::steady_clock::now();
    std::vector<Submission> ready = buildSubmissions(arguments, config, settings, runner, found, run, uncompiled);
    run.compileSeconds = secondsSince(buildStart);
    runner.total = tests.size() * ready.size();

    std::optional<double> fixed;
    if (arguments.timeLimit > 0) fixed = arguments.timeLimit;
    if (!fixed) fixed = config.timeLimit;
    double limit = fixed.value_or(UnknownTimeLimitCap);
    double margin = fixed ? limit * config.safetyMargin : limit;
    auto setLimits = [&] {
        settings.solutionLimits.cpuSeconds = margin;
        settings.solutionLimits.wallSeconds = wallLimitFor(arguments, margin);
    };
    setLimits();
    runner.begin();
    bool limitFound = fixed.has_value();
    for (const Submission& submission : ready) {
        if (stopRequested()) break;
        if (!limitFound && submission.expected != Expected::Accepted) {
            double slowest = slowestAccepted(run.runs);
            limit = slowest >= 0 ? timeLimitFor(config, slowest) : DefaultTimeLimit;
            margin = limit * config.safetyMargin;
            run.timeLimitRule = slowest >= 0 ? "the slowest accepted run, " + numberText(slowest) + " s, times " +
                                                   numberText(config.timeMultiplier) +
                                                   ", rounded up: " + numberText(limit) + " s"
                                             : "no accepted submission ran: " + numberText(limit) + " s";
            for (Batch& batch : run.runs) applyTimeLimit(batch, limit, margin);
            setLimits();
            limitFound = true;
        }
        settings.solution = submission.command;
        settings.keepBelow = submission.name;
        Batch batch = batchOf(arguments, settings, folder, tests);
        batch.submission = submission.name;
        batch.expectedFolder = submission.expected;
        batch.language = submission.language != nullptr ? submission.language->name : "";
        runBatch(runner, settings, batch);
        if (limitFound) applyTimeLimit(batch, limit, margin);
        run.runs.push_back(batch);
    }
    if (!stopRequested()) {
        run.checkerTests = runCheckerTests(settings, arguments.tests, findCheckerTests(arguments.tests, walk),
                                           runner.root + "/checker-");
    }
    runner.end();
    if (!runner.breakdown.reason.empty()) return usageError(runner.breakdown.reason);
    if (!limitFound) {
        double slowest = slowestAccepted(run.runs);
        limit = slowest >= 0 ? timeLimitFor(config, slowest) : DefaultTimeLimit;
        run.timeLimitRule = "the slowest accepted run, " + numberText(slowest) + " s, times " +
                            numberText(config.timeMultiplier) + ", rounded up: " + numberText(limit) + " s";
        for (Batch& batch : run.runs) applyTimeLimit(batch, limit, limit * config.safetyMargin);
    }
    if (!run.timeLimitRule.empty() || fixed) {
        std::string given = fixed ? numberText(limit) + " s, given" : run.timeLimitRule;
        run.timeLimitRule = given + "; with the safety margin of " + numberText(config.safetyMargin) + " times, " +
                            numberText(limit * config.safetyMargin) + " s";
    }
    // The programs that did not compile in their places among the rest.
    run.runs.insert(run.runs.end(), uncompiled.begin(), uncompiled.end());
    auto placeOf = [&](const Batch& batch) {
        return std::find(order.begin(), order.end(), batch.submission) - order.begin();
    };
    std::stable_sort(run.runs.begin(), run.runs.end(),
                     [&](const Batch& a, const Batch& b) { return placeOf(a) < placeOf(b); });
    run.wallSeconds = secondsSince(runner.start);
    run.interrupted = stopRequested();
    return reportSubmissions(arguments, settings, run, walk);
}

// The walks of the folders given, which may follow links inside them.
FolderWalk walkOf(const Arguments& arguments) {
    FolderWalk walk;
    for (const std::string* given : {&arguments.tests, &arguments.outputs, &arguments.submissions}) {
        if (!given->empty()) walk.allowed.push_back(realFolder(*given));
    }
    return walk;
}

int batchJudge(const Arguments& arguments) {
    std::string problem;
    std::optional<Settings> settings = settingsOf(arguments, problem);
    if (!settings) return usageError(problem);
    std::optional<ProblemConfig> config = packageConfig(arguments, problem);
    if (!config) return usageError(problem);
    applyPackageLimits(arguments, *config, *settings);
    std::optional<Layout> forced;
    if (!arguments.layout.empty()) forced = layoutNamed(arguments.layout);
    Expectation expectation;
    if (!arguments.expect.empty()) {
        std::optional<Expectation> read = readExpectation(arguments.expect, problem);
        if (!read) return usageError(problem);
        expectation = *read;
    }

    FolderWalk walk = walkOf(arguments);
    TestFolder folder = findTests(arguments.tests, forced, walk);
    if (!folder.problem.empty()) return usageError(folder.problem);
    std::vector<TestCase> tests = selectedTests(folder.tests, arguments.testGlobs);
    if (tests.empty()) return usageError("no test of " + arguments.tests + " matches --tests");
    if (config->found) giveValidatorFlags(*config, tests);
    if (!arguments.submissions.empty()) return judgeSubmissions(arguments, *settings, folder, tests, walk, *config);

    Batch batch = batchOf(arguments, *settings, folder, tests);
    batch.expected = arguments.expect;
    if (settings->mode == Mode::Outputs) {
        std::string failed;
        std::optional<std::vector<std::string>> files = filesBelow(arguments.outputs, arguments.outputs, walk, failed);
        if (!files) return usageError("the outputs folder: " + failed);
        batch.extraOutputs = extraOutputs(*files, batch.tests);
    }
    batch.notRun = walk.notRun;
    if (stopRequested()) return interrupted();
    Runner runner;
    if (!startRunner(arguments, runner)) return UsageExit;

    if (settings->viewing && settings->describer.empty()) {
        std::fprintf(stderr,
                     "batch-judge: no describing build of the checker beside it (describe/%s); the page "
                     "shows no drawings (--describer names one)\n",
                     arguments.checker.substr(arguments.checker.rfind('/') + 1).c_str());
    }
    runner.total = tests.size();
    runner.begin();
    runBatch(runner, *settings, batch);
    runner.end();
    if (!runner.breakdown.reason.empty()) return usageError(runner.breakdown.reason);

    if (!batch.interrupted) batch.expectation = checkExpectation(expectation, batch.tests, batch.results);
    printText(tableText(batch));
    if (!writeReports(arguments, jsonText(batch), junitText(batch), problem)) return usageError(problem);
    if (!arguments.html.empty() && !writeFileBytes(arguments.html, htmlText(batch))) {
        return usageError("cannot write " + arguments.html + ": " + errorText(errno));
    }
    std::fputs(describerNotice(settings->describer, batch).c_str(), stderr);
    if (batch.interrupted) return interrupted();
    if (!arguments.writeExpect.empty() && !writeExpectation(arguments.writeExpect, batch, problem)) {
        return usageError(problem);
    }
    std::vector<std::pair<std::string, const TestResult*>> faults;
    addFaults(batch, "", faults);
    if (setupExit(faults, batch.notRun.size()) != 0) return UsageExit;
    if (!batch.expected.empty()) return batch.expectation.met ? 0 : 1;
    bool allAccepted = std::all_of(batch.results.begin(), batch.results.end(), [](const TestResult& result) {
        return result.outcome.verdict == Verdict::Accepted;
    });
    return allAccepted ? 0 : 1;
}

// The command line read and the batch judged; main only catches what
// escapes (running out of memory, a thread that cannot be started).
int run(int argc, char** argv) {
    CLI::App app("Judges a whole folder of tests with one checker and reports a verdict per test.", "batch-judge");
    Arguments arguments;
    app.add_option("CHECKER", arguments.checker, "the checker program")->required();
    app.add_option("TESTS", arguments.tests, "the folder of tests")->required();
    app.add_option("OUTPUTS", arguments.outputs, "a folder with a contestant output NAME.out per test");
    app.add_option("--layout", arguments.layout, "the tests' layout, when not found by looking")
        ->check(CLI::IsMember({"package", "classic", "ejudge"}));
    app.add_option("--run", arguments.run, "run this solution on every test (split into words, no shell)");
    app.add_flag("--answers", arguments.answers, "judge each test's own answer as the output");
    app.add_option("--input-name", arguments.inputName, "the solution reads this file, not standard input");
    app.add_option("--output-name", arguments.outputName, "the solution writes this file, not standard output");
    app.add_option("--time-limit", arguments.timeLimit,
                   "the solution's CPU time limit in seconds (default: the package's, else 2)")
        ->check(CLI::PositiveNumber);
    app.add_option("--wall-time-limit", arguments.wallTimeLimit,
                   "the solution's wall-clock limit in seconds (default twice the time limit and 1)")
        ->check(CLI::PositiveNumber);
    app.add_option("--memory-limit", arguments.memoryLimit,
                   "the solution's peak resident memory limit in MiB (default: the package's, else 256)")
        ->check(CLI::Range(std::uint64_t{1}, std::uint64_t{1} << 30));
    app.add_option("--checker-time-limit", arguments.checkerTimeLimit,
                   "the checker's CPU and wall-clock limit in seconds (default 10)")
        ->check(CLI::PositiveNumber);
    app.add_option("-j,--jobs", arguments.jobs, "runs at a time (default the number of processors)")
        ->check(CLI::Range(1u, 4096u));
    app.add_option("--json", arguments.json, "write the report as JSON to this file");
    app.add_option("--junit", arguments.junit, "write the report as JUnit XML to this file");
    app.add_option("--html", arguments.html,
                   "write the report as one HTML page to this file, with the checker's drawing of each answer");
    app.add_option("--describer", arguments.describer,
                   "the checker's describing build, when not in describe/ beside the checker");
    app.add_option("--expect", arguments.expect, "accepted, rejected, or a file of VERDICT NAME lines");
    app.add_option("--submissions", arguments.submissions,
                   "run every program of DIR/accepted/, DIR/wrong_answer/, ... on every test");
    app.add_option("--languages", arguments.languages, "a languages.yaml read over the built-in table of languages");
    app.add_option("--build-cache", arguments.buildCache,
                   "keep compiled submissions in this folder (default ~/.cache/answer-checkers/builds)");
    app.add_option("--keep", arguments.keep, "keep each run's output and standard error in this folder");
    app.add_option("--protocol", arguments.protocol,
                   "the checker's protocol (default: own, or the judging system of the folder it sits in)")
        ->check(CLI::IsMember({"own", "kattis", "cms", "ejudge"}));
    app.add_option("--tests", arguments.testGlobs, "judge only the tests whose names match this pattern (repeatable)")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    app.add_option("--write-expect", arguments.writeExpect, "write this run's verdicts as an expectation file");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == 0) return app.exit(error);
        return usageError(error.what());
    }
    return batchJudge(arguments);
}

}  // namespace

int main(int argc, char** argv) {
    checkbase::openStandardDescriptors();
    ignoreBrokenPipes();
    // Before anything is made that a stop must remove: a stop while the
    // folders are walked ends batch-judge as one while tests run does.
    catchStopSignals();
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "batch-judge: %s\n", error.what());
    } catch (...) {
        std::fputs("batch-judge: unexpected failure\n", stderr);
    }
    return 2;
}
