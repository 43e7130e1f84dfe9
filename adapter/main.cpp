// validator-adapter CHECKER input_file answer_file feedback_dir [arguments...] < contestant_output
// validator-adapter --ejudge CHECKER input_file output_file correct_file [arguments...]
//
// Lets a judging system use a checker of either result-file dialect. The
// first form is the output-validator interface of the problem package
// format (Kattis problemtools, DOMjudge): exit code 42 (accepted), 43
// (rejected) or 1 (judge error), with feedback_dir/judgemessage.txt holding
// the verdict description and the comment in UTF-8. The second is how
// ejudge calls a checker that uses the correct answer: exit code 0, 4, 5 or
// 6, the message on standard error. Arguments after those are ignored.
//
// The checker reads the contestant's output straight from where the system
// put it; its result file is an unnamed file, so nothing but the messages
// is left anywhere.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

#include "checkbase/judge_io.h"
#include "checkbase/platform.h"
#include "checkbase/short_string.h"
#include "checker_process.h"
#include "feedback_files.h"
#include "file_reading.h"
#include "judgement.h"
#include "run_guard.h"
#include "unnamed_files.h"

namespace {

using namespace adapter;

constexpr std::string_view Usage =
    "usage: validator-adapter CHECKER input_file answer_file feedback_dir [arguments...] < contestant_output\n"
    "       validator-adapter --ejudge CHECKER input_file output_file correct_file [arguments...]\n";
constexpr std::string_view EjudgeOption = "--ejudge";

constexpr const char* MessageName = checkbase::JudgeMessageFile;
constexpr const char* ErrorName = checkbase::JudgeErrorFile;

void printError(std::string_view text) { checkbase::writeAllTo(STDERR_FILENO, text); }

void printJudgeError(const std::string& problem) { printError("validator-adapter: judge error: " + problem + "\n"); }

// Where the checker reads the contestant's output: a file named by the
// system, or standard input.
struct OutputSource {
    std::string path;  // empty: standard input
};

// The descriptors a checker inherits for its /dev/fd names, and the first
// problem met while naming its files.
struct Handover {
    std::vector<int> descriptors;
    std::string problem;
};

void notice(Handover& handover, const std::string& problem) {
    if (handover.problem.empty()) handover.problem = problem;
}

// Whether the checker can open the descriptor again as /dev/fd/N. It cannot
// without /dev/fd, and not where the file's permissions do not let the
// adapter's user open it (a file opened for it by the system, as another
// user); the error, or 0.
int reopenError(int fd) {
    const std::string name = "/dev/fd/" + std::to_string(fd);
    int opened = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (opened < 0) return errno;
    close(opened);
    return 0;
}

// The /dev/fd name of a descriptor the checker inherits, once it is known to
// open there: without /dev/fd the checker would take the file for a missing
// one.
std::string pass(Handover& handover, int fd) {
    handover.descriptors.push_back(fd);
    std::string name = "/dev/fd/" + std::to_string(fd);
    if (int error = reopenError(fd); error != 0) notice(handover, "cannot open " + name + ": " + errorText(error));
    return name;
}

// The name under which a checker opens the file. A checker takes names of
// up to 255 bytes whole; a longer path is opened here (at any length, and
// without waiting for the writer of a FIFO) and handed over as its
// descriptor. A path that cannot be opened here is given as it is, and the
// checker meets the same failure and reports it in its own way.
std::string nameForChecker(Handover& handover, const std::string& path) {
    if (path.size() <= checkbase::MaxStringLength) return path;
    int fd = checkbase::openLongPath(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    return fd < 0 ? path : pass(handover, fd);
}

// A copy of standard input in an unnamed file, for the checker.
std::string copiedStandardInput(Handover& handover) {
    int copy = -1;
    std::string problem = makeUnnamedFile(copy);
    if (problem.empty()) problem = copyStandardInput(copy);
    if (!problem.empty()) {
        if (copy >= 0) close(copy);
        notice(handover, problem);
        return {};
    }
    return pass(handover, copy);
}

// The checker's name for standard input, where the contestant's output
// lies. It is handed over in place, a pipe as well as a file: the checker
// opens it again through its descriptor, without waiting. Where it cannot
// be opened again (a socket; a file the system opened with rights the
// adapter's user lacks) its bytes are copied, and so is a terminal, read
// to its end here as the native build reads it: the checker, in a process
// group of its own, could not read it.
std::string standardInputName(Handover& handover) {
    if (isatty(STDIN_FILENO)) return copiedStandardInput(handover);
    int fd = fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 3);
    if (fd < 0) {
        notice(handover, "cannot pass standard input on: " + errorText(errno));
        return {};
    }
    if (reopenError(fd) != 0) {
        close(fd);
        return copiedStandardInput(handover);
    }
    return pass(handover, fd);
}

// From here on the judgement stands: the stop signals are held for the rest
// of the run, so that a stop that comes while the messages are written
// waits and is lost when the adapter ends as the judgement says; nothing
// that was written is then contradicted by the end. A stop that came before
// makes the judgement the stop's judge error.
void settle(Judgement& judgement, const std::string& console = {}, bool consoleCut = false) {
    HeldSignals forGood;
    holdSignals(forGood);
    if (int signal = stopSignal(); signal != 0) judgement = judgeError(stopProblem(signal), console, consoleCut);
}

// Runs the checker on the files and judges what it left; its result file
// (and a copy of the output, if one is needed) are unnamed files.
Judgement judgeRun(const std::string& checker, const std::string& input, const OutputSource& output,
                   const std::string& answer) {
    int resultFd = -1;
    if (std::string problem = makeUnnamedFile(resultFd); !problem.empty()) return judgeError(problem);
    Handover handover;
    const std::string resultName = pass(handover, resultFd);
    const std::string inputName = nameForChecker(handover, input);
    const std::string outputName =
        output.path.empty() ? standardInputName(handover) : nameForChecker(handover, output.path);
    const std::vector<std::string> arguments = {inputName, outputName, nameForChecker(handover, answer), resultName};

    Judgement judgement;
    CheckerRun run;
    if (!handover.problem.empty()) {
        judgement = judgeError(handover.problem);
    } else if (stopSignal() == 0) {
        run = spawnChecker(checker, arguments, handover.descriptors);
        if (run.end == ProcessEnd::Exited) {
            run.resultProblem = readBack(resultFd, ResultFileShownName, ResultFileLimit, run.resultFile);
        }
        judgement = judge(run);
    }
    for (int fd : handover.descriptors) close(fd);
    settle(judgement, run.console, run.consoleCut);
    return judgement;
}

// What the system is told last: a judge error's line on standard error,
// and the exit code, or the end by a stop signal.
int finishRun(const Judgement& judgement, const ExitCodes& codes) {
    if (!judgement.problem.empty()) printJudgeError(judgement.problem);
    if (int signal = stopSignal(); signal != 0) endByStopSignal(signal);
    return exitCodeOf(judgement, codes);
}

// Why the contestant's output cannot be read from standard input, if so.
std::string standardInputProblem(bool closed) {
    const char* what = "standard input (the contestant's output)";
    if (closed) return std::string(what) + " is closed";
    int flags = fcntl(STDIN_FILENO, F_GETFL);
    if (flags >= 0 && (flags & O_ACCMODE) == O_WRONLY) return std::string(what) + " is not open for reading";
    struct stat status;
    if (fstat(STDIN_FILENO, &status) == 0 && S_ISDIR(status.st_mode)) return std::string(what) + " is a folder";
    return {};
}

int runPackageFormat(int argc, char** argv, bool inputClosed) {
    const ExitCodes& codes = PackageFormatExits;
    if (argc < 5) {
        printError(Usage);
        return codes.judgeError;
    }
    const std::string checker = argv[1];
    const std::string input = argv[2];
    const std::string answer = argv[3];
    Folder feedback;
    int messageFd = -1;
    std::string problem = openFolder(argv[4], feedback);
    // A message of an earlier run must never be taken for this one's.
    if (problem.empty()) problem = removeIfPresent(feedback, ErrorName);
    for (const char* name : {MessageName, ErrorName}) {
        if (problem.empty()) problem = removeIfPresent(feedback, temporaryNameOf(name).c_str());
    }
    // Empty until the message replaces it whole; a fault of the adapter's
    // own writes its judge error here.
    if (problem.empty()) problem = createFresh(feedback, MessageName, messageFd);
    if (!problem.empty()) {
        printJudgeError(problem);
        return codes.judgeError;
    }
    guardMessageFile(messageFd);

    std::string inputProblem = standardInputProblem(inputClosed);
    Judgement judgement;
    if (inputProblem.empty()) {
        judgement = judgeRun(checker, input, {}, answer);
    } else {
        judgement = judgeError(inputProblem);
        settle(judgement);
    }

    problem = replaceWhole(feedback, MessageName, judgement.message);
    guardMessageFile(-1);
    close(messageFd);
    if (!judgement.problem.empty()) {
        std::string errorProblem = replaceWhole(feedback, ErrorName, judgement.problem + "\n");
        if (problem.empty()) problem = errorProblem;
    }
    if (!problem.empty()) {
        printJudgeError(problem);
        judgement.verdict = VerdictKind::Fail;
    }
    return finishRun(judgement, codes);
}

int runEjudge(int argc, char** argv) {
    const ExitCodes& codes = EjudgeExits;
    if (argc < 6) {
        printError(Usage);
        return codes.judgeError;
    }
    Judgement judgement = judgeRun(argv[2], argv[3], {argv[4]}, argv[5]);
    // ejudge keeps a checker's standard error as its comment.
    if (judgement.problem.empty()) printError(judgement.line);
    return finishRun(judgement, codes);
}

}  // namespace

int main(int argc, char** argv) {
    const bool inputClosed = checkbase::openStandardDescriptors();
    const bool ejudge = argc > 1 && argv[1] == EjudgeOption;
    installGuard(ejudge ? EjudgeExits.judgeError : PackageFormatExits.judgeError);
    return ejudge ? runEjudge(argc, argv) : runPackageFormat(argc, argv, inputClosed);
}
