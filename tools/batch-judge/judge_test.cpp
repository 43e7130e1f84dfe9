#include "judge_test.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "checkbase/platform.h"
#include "checkbase/short_string.h"
#include "error_text.h"
#include "file_bytes.h"
#include "file_opening.h"
#include "file_reading.h"
#include "keep_folder.h"
#include "own/reading.h"
#include "run_faults.h"
#include "scratch_folder.h"

namespace batchjudge {

namespace {

constexpr const char* ResultFileName = "result.txt";
constexpr const char* FeedbackFolderName = "feedback";
constexpr const char* CheckerErrorName = "checker.err";
constexpr const char* SolutionErrorName = "solution.err";
constexpr const char* LinkNames[] = {"input", "output", "answer"};
// The last line of a solution's standard error is shown up to this long.
constexpr std::size_t ErrorLineLimit = 200;

// Copies a file batch-judge did not make into a new one, never waiting on
// it; the reason when it could not.
std::string copyFile(const std::string& from, const std::string& to) {
    std::string problem;
    int in = openRegularForReading(from, problem);
    if (in < 0) return problem;
    int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    bool copied = out >= 0;
    char block[65536];
    while (copied) {
        ssize_t got = checkbase::readRetrying(in, block, sizeof block);
        if (got <= 0) {
            copied = got == 0;
            break;
        }
        copied = checkbase::writeAllTo(out, {block, static_cast<std::size_t>(got)});
    }
    int error = errno;
    close(in);
    if (out >= 0 && close(out) != 0 && copied) {
        copied = false;
        error = errno;
    }
    return copied ? std::string() : "cannot copy " + from + " to " + to + ": " + errorText(error);
}

// Why a file of the test may not be handed to anyone: it is a FIFO, a
// socket or a device, which would make its reader wait; empty when it may
// (a folder is the checker's to find missing).
std::string kindRefusal(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode) || S_ISDIR(info.st_mode)) return {};
    return "refused " + path + ": it is " + fileKindText(info.st_mode) + ", not a regular file";
}

// Why a file of the test may not be handed to the checker: it resolves,
// through a symbolic link on its path, to a place outside the folders the
// batch was given, which the checker would open and quote (a contestant's
// output that is a link to a secret of the machine); empty when it may.
// A path that does not resolve is the checker's to find missing.
std::string refusal(const Settings& settings, const std::string& path) {
    char* real = realpath(path.c_str(), nullptr);
    if (real == nullptr) return {};
    std::string resolved = real;
    std::free(real);
    for (const std::string& folder : settings.allowedFolders) {
        std::string inside = folder.back() == '/' ? folder : folder + "/";
        if (resolved == folder || resolved.starts_with(inside)) return {};
    }
    return "refused " + path + ": a symbolic link leads it to " + resolved + ", outside the folders given";
}

// A checker opens no path longer than 255 bytes; a longer one reaches it
// through a short link in the scratch folder.
std::string checkerArgument(const std::string& path, const std::string& scratch, const char* linkName) {
    if (path.size() <= checkbase::MaxStringLength) return path;
    std::string link = scratch + "/" + linkName;
    if (symlink(absolutePath(path).c_str(), link.c_str()) != 0) return path;
    return link;
}

// A limit in seconds as the user gave it ("2 s", "0.5 s"), for the
// comments; the reports' times are report.h's secondsText.
std::string limitText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", seconds);
    return text;
}

TestResult failed(const std::string& comment) {
    TestResult result;
    result.outcome.comment = comment;
    return result;
}

adapter::CheckerRun checkerRunOf(const RunRecord& child, const std::string& scratch) {
    adapter::CheckerRun run = adapter::checkerRunOf(child);
    if (run.end != adapter::ProcessEnd::Exited) return run;
    // A missing or empty file is one the checker did not write; any other
    // failure to read it, or a file over the limit, is a fail that says so.
    run.resultProblem = adapter::readBackAt(scratch + "/" + ResultFileName, adapter::ResultFileShownName,
                                            adapter::ResultFileLimit, run.resultFile);
    return run;
}

TestResult runChecker(const Settings& settings, const TestCase& test, const std::string& output,
                      const std::string& scratch) {
    CheckerFiles files;
    files.input = checkerArgument(test.input, scratch, LinkNames[0]);
    files.output = checkerArgument(output, scratch, LinkNames[1]);
    files.answer = checkerArgument(test.answer, scratch, LinkNames[2]);
    files.resultFile = scratch + "/" + ResultFileName;
    files.feedbackFolder = scratch + "/" + FeedbackFolderName;
    files.errorFile = scratch + "/" + CheckerErrorName;
    bool foreign = settings.protocol != Protocol::Own;
    if (foreign && mkdir(files.feedbackFolder.c_str(), 0700) != 0) {
        return failed("cannot create " + files.feedbackFolder + ": " + errorText(errno));
    }
    ProcessLaunch launch = checkerLaunch(settings.protocol, settings.checker, files);
    // A judging system always has an output to give on standard input;
    // for one that is missing (or a folder), it gives an empty one.
    struct stat info {};
    bool regular = stat(output.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    if (settings.protocol == Protocol::Kattis && !regular) launch.standardInput = "/dev/null";
    launch.limits.cpuSeconds = settings.checkerSeconds;
    launch.limits.wallSeconds = settings.checkerSeconds;
    ProcessLaunch judged = launch;
    if (settings.protocol == Protocol::Kattis) {
        judged.arguments.insert(judged.arguments.end(), test.validatorFlags.begin(), test.validatorFlags.end());
    }
    RunRecord child = runProcess(judged);

    TestResult result;
    result.checkerSeconds = child.cpuSeconds;
    result.checkerWallSeconds = child.wallSeconds;
    if (child.ending == RunEnding::Stopped) {
        result.outcome.comment = "interrupted";
        result.interrupted = true;
    } else if (child.ending == RunEnding::TimedOut ||
               (child.ending == RunEnding::Signalled && child.status == SIGXCPU)) {
        result.outcome.comment = "the checker ran past its time limit of " + limitText(settings.checkerSeconds);
    } else if (foreign) {
        result.outcome = foreignOutcome(settings.protocol, child, files);
    } else {
        adapter::CheckerRun run = checkerRunOf(child, scratch);
        result.outcome = checkerOutcome(run);
        // A build for a judging system, called in our protocol, writes
        // neither a result file nor a fail line: it ends with that system's
        // code and its message elsewhere.
        if (result.outcome.verdict == Verdict::Fail && !run.resultFile && run.resultProblem.empty() &&
            child.ending == RunEnding::Exited && !adapter::readFailLine(run.console)) {
            result.outcome.comment += " (a build for a judging system? name its protocol with --protocol)";
        }
    }
    if (result.outcome.verdict == Verdict::Fail && child.ending != RunEnding::Stopped) {
        // A checker that could not write its result file on a full disk
        // is not at fault.
        std::string space = scratchSpaceProblem(scratch, files.resultFile);
        if (!space.empty()) {
            result.outcome.comment = space;
            result.setupFault = space;
        }
    }
    if (settings.viewing && child.ending != RunEnding::Stopped) {
        result.view.emplace();
        // The describing build speaks its own protocol, whatever the checker's.
        if (settings.describer.empty()) {
            result.view->describeProblem = settings.describerProblem;
        } else if (!claimDescribing(result.outcome.verdict == Verdict::Accepted)) {
            result.view->notDescribed = true;
        } else {
            describeRun(settings.describer, argumentsOf(checkbase::DescribeCommandLine, files), settings.checkerSeconds,
                        *result.view);
        }
    }
    return result;
}

// The heads of the test's files and of the output, and the tail of the
// solution's standard error, read before the scratch folder goes.
void keepView(const TestCase& test, const std::string& output, const std::string& errors, TestResult& result) {
    if (!result.view) result.view.emplace();
    TestView& view = *result.view;
    view.input = headOf(test.input, HeadBytes);
    view.output = headOf(output, HeadBytes);
    view.answer = headOf(test.answer, HeadBytes);
    if (!errors.empty()) view.errors = tailOf(errors, ErrorTailBytes);
}

RunRecord runSolutionOnce(const Settings& settings, const TestCase& test, const std::string& output,
                          const std::string& work, const std::string& errorFile) {
    ProcessLaunch launch;
    openFilesSafely(launch);
    launch.standardError = errorFile;
    launch.program = settings.solution.front();
    launch.arguments.assign(settings.solution.begin() + 1, settings.solution.end());
    launch.standardInput = test.input;
    launch.standardOutput = settings.outputName.empty() ? output : "/dev/null";
    if (!settings.inputName.empty() || !settings.outputName.empty()) launch.workingFolder = work;
    launch.limits = settings.solutionLimits;
    launch.limits.fileBytes = SolutionOutputLimit;
    launch.awaitDescendants = true;
    return runProcess(launch);
}

Outcome runOutcome(Verdict verdict, std::string comment) { return {verdict, std::move(comment), std::nullopt}; }

std::string endText(const RunRecord& run) {
    if (run.ending == RunEnding::Exited) return "exit code " + std::to_string(run.status);
    std::string name = signalText(run.status);
    return "signal " + std::to_string(run.status) + (!name.empty() ? " (" + name + ")" : "");
}

// The outcome of a solution run that did not end well; nothing when it
// did and its output is to be judged.
std::optional<Outcome> solutionFault(const Settings& settings, const RunRecord& run) {
    const ProcessLimits& limits = settings.solutionLimits;
    if (run.ending == RunEnding::NotStarted) return runOutcome(Verdict::Fail, run.problem);
    if (run.ending == RunEnding::Stopped) return runOutcome(Verdict::Fail, "interrupted");
    // A run killed at the wall-clock limit after using up its processor
    // time is told by the processor time, the limit it broke first.
    bool cpuOver = limits.cpuSeconds > 0 && run.cpuSeconds > limits.cpuSeconds;
    if (cpuOver || (run.ending == RunEnding::Signalled && run.status == SIGXCPU)) {
        return runOutcome(Verdict::TimeLimit, cpuTimeOverText(limits.cpuSeconds));
    }
    if (run.ending == RunEnding::TimedOut) {
        return runOutcome(Verdict::TimeLimit, "wall-clock time over " + limitText(limits.wallSeconds));
    }
    if (run.ending == RunEnding::OverMemory) {
        return runOutcome(Verdict::MemoryLimit,
                          "resident memory over the limit of " + std::to_string(limits.memoryBytes >> 20) + " MiB");
    }
    if (run.ending == RunEnding::Exited && run.status == 0) return std::nullopt;
    if (run.ending == RunEnding::Signalled && run.status == SIGXFSZ) {
        return runOutcome(Verdict::RuntimeError, "output over " + std::to_string(SolutionOutputLimit >> 20) + " MiB");
    }
    return runOutcome(Verdict::RuntimeError, endText(run));
}

// Keeps the file as relative beneath the keep folder, its path in kept; a
// file that cannot be kept is said in the comment, and when the machine is
// at fault the test is a FAIL that says so.
void keepOne(const Settings& settings, const std::string& relative, const std::string& from, std::string& kept,
             TestResult& result) {
    KeepFailure failure = keepCopyAt(settings.keepRoot, settings.keepFolder, relative, from);
    if (failure.reason.empty()) {
        kept = settings.keepFolder + "/" + relative;
    } else if (failure.machine) {
        result.outcome = runOutcome(Verdict::Fail, "the machine's fault: " + failure.reason);
        result.setupFault = result.outcome.comment;
    } else {
        result.outcome.comment += (result.outcome.comment.empty() ? "" : "; ") + failure.reason;
    }
}

void keepFiles(const Settings& settings, const TestCase& test, const std::string& output, const std::string& errorFile,
               TestResult& result) {
    std::string relative = (settings.keepBelow.empty() ? "" : settings.keepBelow + "/") + test.name;
    keepOne(settings, relative + ".out", output, result.keptOutput, result);
    keepOne(settings, relative + ".err", errorFile, result.keptError, result);
}

// The solution could not be run on the test: a FAIL of the machine or of
// the program, never of the checker.
TestResult setupFailed(const std::string& reason) {
    TestResult result;
    result.outcome.comment = reason;
    result.setupFault = reason;
    return result;
}

// The outcome of the solution's run: a fault of the machine or of its
// start, a verdict of its own end, or the checker's on its output.
TestResult judgeRun(const Settings& settings, const TestCase& test, const std::string& output, const std::string& work,
                    const std::string& errorFile, const RunRecord& run) {
    std::string scratch = work.substr(0, work.rfind('/'));
    if (run.ending == RunEnding::NotStarted) {
        return setupFailed(run.startError != 0 ? startProblem(settings.solution, run.startError) : run.problem);
    }
    // The program's output is batch-judge's file: a disk that cannot take
    // it fails the run, whatever the program made of it.
    if (run.ending != RunEnding::Stopped) {
        std::string space = scratchSpaceProblem(work, output);
        if (!space.empty()) return setupFailed(space);
    }
    std::optional<Outcome> fault = solutionFault(settings, run);
    TestResult result;
    if (fault) {
        result.outcome = *fault;
        result.interrupted = run.ending == RunEnding::Stopped;
        result.errorLine = lastLineOf(errorFile, ErrorLineLimit);
        return result;
    }
    struct stat info {};
    if (lstat(output.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        // Put there by the program in place of its output: no checker is
        // handed what may make it wait.
        result.outcome =
            runOutcome(Verdict::PresentationError,
                       "its output " + output + " is " + fileKindText(info.st_mode) + ", not a regular file");
        return result;
    }
    return runChecker(settings, test, output, scratch);
}

TestResult judgeIn(const Settings& settings, const TestCase& test, const std::string& scratch) {
    if (test.input.empty()) return failed("the test has no input file");
    if (test.answer.empty()) return failed("the test has no answer file");
    std::string output = settings.mode == Mode::Outputs ? outputPathOf(settings, test) : test.answer;
    for (const std::string* path : {&test.input, &test.answer, static_cast<const std::string*>(&output)}) {
        std::string refused = refusal(settings, *path);
        if (refused.empty()) refused = kindRefusal(*path);
        if (!refused.empty()) return failed(refused);
    }
    if (settings.mode != Mode::Run) {
        TestResult result = runChecker(settings, test, output, scratch);
        if (settings.viewing) keepView(test, output, {}, result);
        return result;
    }

    // A folder of the solution's own, so that its files meet none of the checker's.
    std::string work = scratch + "/solution";
    if (mkdir(work.c_str(), 0700) != 0) {
        return setupFailed("the machine's fault: cannot create " + work + ": " + errorText(errno));
    }
    output = work + "/" + (settings.outputName.empty() ? std::string("output") : settings.outputName);
    if (!settings.inputName.empty()) {
        std::string copy = work + "/" + settings.inputName;
        std::string problem = copyFile(test.input, copy);
        std::string space = scratchSpaceProblem(work, copy);
        if (!space.empty()) return setupFailed(space);
        if (!problem.empty()) return failed(problem);
    }
    std::string errorFile = scratch + "/" + SolutionErrorName;
    RunRecord run = runSolutionOnce(settings, test, output, work, errorFile);
    TestResult result = judgeRun(settings, test, output, work, errorFile, run);
    if (settings.viewing) keepView(test, output, errorFile, result);
    if (run.ending != RunEnding::NotStarted) {
        result.solutionSeconds = run.cpuSeconds;
        result.solutionWallSeconds = run.wallSeconds;
        const ProcessLimits& limits = settings.solutionLimits;
        bool cpuKilled = run.ending == RunEnding::Signalled && run.status == SIGXCPU;
        // Killed by the processor time limit, the run has used its whole
        // seconds by the kernel's count, whatever its rounded usage says.
        if (cpuKilled) result.solutionSeconds = std::max(run.cpuSeconds, std::ceil(limits.cpuSeconds));
        result.overWallClock = result.outcome.verdict == Verdict::TimeLimit && !cpuKilled &&
                               !(limits.cpuSeconds > 0 && run.cpuSeconds > limits.cpuSeconds);
        if (settings.keepRoot >= 0 && !result.interrupted) keepFiles(settings, test, output, errorFile, result);
    }
    return result;
}

}  // namespace

std::string cpuTimeOverText(double limit) { return "CPU time over " + limitText(limit); }

std::string outputPathOf(const Settings& settings, const TestCase& test) {
    const std::string& folder = settings.outputsFolder;
    return (folder.empty() || folder.back() == '/' ? folder : folder + "/") + test.name + ".out";
}

TestResult judgeTest(const Settings& settings, const TestCase& test, const std::string& scratch) {
    if (mkdir(scratch.c_str(), 0700) != 0) {
        return failed("cannot create the scratch folder " + scratch + ": " + errorText(errno));
    }
    TestResult result = judgeIn(settings, test, scratch);
    // Nothing of this test reaches another, even when this fails: each
    // has a folder of its own, and the batch removes them all at its end.
    removeTree(scratch);
    return result;
}

}  // namespace batchjudge
