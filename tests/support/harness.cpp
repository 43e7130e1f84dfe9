#include "harness.h"

#include <fcntl.h>
#include <iconv.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

extern char** environ;

namespace harness {

namespace {

std::string convert(std::string_view text, const char* to, const char* from) {
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        ADD_FAILURE() << "iconv cannot convert " << from << " to " << to;
        return {};
    }
    std::string in(text);
    std::string out(in.size() * 4 + 16, '\0');
    char* inPointer = in.data();
    size_t inLeft = in.size();
    char* outPointer = out.data();
    size_t outLeft = out.size();
    if (iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) == static_cast<size_t>(-1)) {
        ADD_FAILURE() << "text cannot be converted from " << from << " to " << to << ": " << text;
    }
    iconv_close(converter);
    out.resize(out.size() - outLeft);
    return out;
}

const char* windowsBinDir() {
    const char* folder = std::getenv("CHECKERS_WINDOWS_BIN_DIR");
    return folder != nullptr && *folder != '\0' ? folder : nullptr;
}

// The runner of a program of the Windows build; empty for any other program.
std::string runnerOf(const std::string& program) {
    const char* folder = windowsBinDir();
    if (folder == nullptr || program.rfind(std::string(folder) + "/", 0) != 0) return {};
    return CHECKERS_WINDOWS_RUNNER;
}

// The argument vector of a run: a program of the Windows build is started
// through its runner, which takes the program as its first argument.
std::vector<std::string> argumentVector(const std::string& program, const std::vector<std::string>& arguments,
                                        const std::optional<std::string>& argv0) {
    std::vector<std::string> text;
    const std::string runner = runnerOf(program);
    if (!runner.empty()) {
        // Argument 0 of the program is the runner's to make.
        EXPECT_FALSE(argv0.has_value()) << "a program run by " << runner << " cannot be given its argument 0";
        text.push_back(runner);
    }
    text.push_back(argv0 && runner.empty() ? *argv0 : program);
    text.insert(text.end(), arguments.begin(), arguments.end());
    return text;
}

// Reads standard output and error (each a pipe's reading end, or -1 for
// none) until both end, then waits for the child. Both are drained together
// so that neither can fill and stall.
void drainAndWait(int output, int errors, pid_t child, ProcessResult& result) {
    pollfd fds[2] = {{output, POLLIN, 0}, {errors, POLLIN, 0}};
    std::string* sinks[2] = {&result.console, &result.errors};
    int open = (output >= 0 ? 1 : 0) + (errors >= 0 ? 1 : 0);
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char block[65536];
            ssize_t got = read(fds[i].fd, block, sizeof block);
            if (got > 0) {
                sinks[i]->append(block, static_cast<size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (const pollfd& fd : fds) {
        if (fd.fd >= 0) close(fd.fd);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

// Sanitizer reports must never look like a verdict.
void setSanitizerOptions() {
    setenv("ASAN_OPTIONS", "exitcode=86:detect_leaks=0:abort_on_error=0", 0);
    setenv("UBSAN_OPTIONS", "exitcode=87:halt_on_error=1:print_stacktrace=1", 0);
}

std::string cp866(std::string_view utf8Text) { return convert(utf8Text, "CP866", "UTF-8"); }
std::string utf8(std::string_view cp866Bytes) { return convert(cp866Bytes, "UTF-8", "CP866"); }

Workspace::Workspace() {
    std::string pattern = (std::filesystem::temp_directory_path() / "checker-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot create a temporary folder";
    folder_ = pattern;
}

Workspace::~Workspace() {
    std::error_code ignored;
    // A test may have made parts read-only; give them back first.
    for (auto& entry : std::filesystem::recursive_directory_iterator(folder_, ignored)) {
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(folder_, ignored);
}

std::string Workspace::path(std::string_view name) const { return folder_ + "/" + std::string(name); }

std::string Workspace::write(std::string_view name, std::string_view bytes) const {
    std::string full = path(name);
    std::ofstream file(full, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) ADD_FAILURE() << "cannot write " << full;
    return full;
}

std::optional<std::string> Workspace::read(std::string_view name) const {
    std::ifstream file(path(name), std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

ProcessResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::optional<std::string>& argv0, const std::string& workingFolder,
                         const std::string& standardInput) {
    setSanitizerOptions();
    ProcessResult result;
    int outPipe[2];
    int errPipe[2];
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe failed";
        return result;
    }
    const std::string runner = runnerOf(program);
    std::vector<std::string> argvText = argumentVector(program, arguments, argv0);
    std::vector<char*> argv;
    for (auto& text : argvText) argv.push_back(text.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, standardInput.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    if (!workingFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    pid_t child;
    int spawned =
        posix_spawn(&child, runner.empty() ? program.c_str() : runner.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(outPipe[1]);
    close(errPipe[1]);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << program << ": " << std::strerror(spawned);
        close(outPipe[0]);
        close(errPipe[0]);
        return result;
    }
    drainAndWait(outPipe[0], errPipe[0], child, result);
    return result;
}

ProcessResult runProgramWith(const std::string& program, const std::vector<std::string>& arguments,
                             const Launch& launch) {
    setSanitizerOptions();
    ProcessResult result;
    // Everything the child needs is made before fork: after it, the child
    // only calls what is safe in a copy of a process with threads.
    std::vector<std::string> argvText = argumentVector(program, arguments, launch.argv0);
    std::vector<char*> argv;
    for (auto& text : argvText) argv.push_back(text.data());
    argv.push_back(nullptr);
    const SinkSetup* setups[2] = {&launch.output, &launch.errors};
    int readEnds[2] = {-1, -1};
    int writeEnds[2] = {-1, -1};
    for (int i = 0; i < 2; ++i) {
        if (setups[i]->sink != Sink::Captured && setups[i]->sink != Sink::ReaderGone) continue;
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "pipe failed";
            return result;
        }
        readEnds[i] = ends[0];
        writeEnds[i] = ends[1];
        if (setups[i]->sink == Sink::ReaderGone) {
            close(readEnds[i]);
            readEnds[i] = -1;
        }
    }
    rlimit fileSize{};
    getrlimit(RLIMIT_FSIZE, &fileSize);
    fileSize.rlim_cur = 0;

    pid_t child = fork();
    if (child == 0) {
        // The new descriptors first, above 2 while 0 to 2 are all open; then
        // each is moved into place, and the ones to leave closed are closed
        // last.
        int sources[3] = {-1, writeEnds[0], writeEnds[1]};
        if (launch.standardInput) sources[0] = open(launch.standardInput->c_str(), O_RDONLY | O_CLOEXEC);
        for (int i = 0; i < 2; ++i) {
            if (setups[i]->sink == Sink::File) {
                sources[i + 1] = open(setups[i]->path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
            } else if (setups[i]->sink == Sink::ReadOnly) {
                sources[i + 1] = open(setups[i]->path.c_str(), O_RDONLY | O_CLOEXEC);
            }
        }
        if (launch.standardInput && sources[0] < 0) _exit(122);
        for (int fd = 0; fd < 3; ++fd) {
            if (sources[fd] >= 0 && dup2(sources[fd], fd) != fd) _exit(123);
        }
        for (int fd = 0; fd < 3; ++fd) {
            if (sources[fd] < 0) close(fd);
        }
        signal(SIGPIPE, SIG_DFL);
        signal(SIGXFSZ, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        if (!launch.workingFolder.empty() && chdir(launch.workingFolder.c_str()) != 0) _exit(124);
        if (launch.noFileSize && setrlimit(RLIMIT_FSIZE, &fileSize) != 0) _exit(125);
        execve(program.c_str(), argv.data(), environ);
        _exit(126);
    }
    for (int fd : writeEnds) {
        if (fd >= 0) close(fd);
    }
    if (child < 0) {
        ADD_FAILURE() << "cannot start " << program << ": " << std::strerror(errno);
        for (int fd : readEnds) {
            if (fd >= 0) close(fd);
        }
        return result;
    }
    drainAndWait(readEnds[0], readEnds[1], child, result);
    return result;
}

std::vector<std::string> openFileLimit(int count) {
    // Descriptors the test inherited would take the places the program's
    // files are meant to get; a shell redirection closes 3 to 9.
    return {"/bin/sh", "-c",
            "exec 3<&- 4<&- 5<&- 6<&- 7<&- 8<&- 9<&-; ulimit -n " + std::to_string(count) + "; exec \"$0\" \"$@\""};
}

std::string runOnTerminal(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& workingFolder, const TerminalLocale& locale) {
    // A program of the Windows build runs through its runner, which gives
    // it a console on the terminal (Wine's console speaks to the terminal).
    const std::string runner = runnerOf(program);
    std::vector<std::string> argvText = {program};
    if (!runner.empty()) argvText.insert(argvText.begin(), runner);
    argvText.insert(argvText.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& text : argvText) argv.push_back(text.data());
    argv.push_back(nullptr);

    termios raw{};
    cfmakeraw(&raw);
    int master = -1;
    pid_t child = forkpty(&master, nullptr, &raw, nullptr);
    if (child < 0) {
        ADD_FAILURE() << "forkpty failed";
        return {};
    }
    if (child == 0) {
        setSanitizerOptions();
        auto set = [](const char* name, const char* value) {
            if (value != nullptr) {
                setenv(name, value, 1);
            } else {
                unsetenv(name);
            }
        };
        set("LC_ALL", locale.lcAll);
        set("LC_CTYPE", locale.lcCtype);
        set("LANG", locale.lang);
        if (chdir(workingFolder.c_str()) != 0) _exit(120);
        execv(argv[0], argv.data());
        _exit(121);
    }
    std::string received;
    char block[4096];
    for (;;) {
        ssize_t got = read(master, block, sizeof block);
        if (got > 0) {
            received.append(block, static_cast<size_t>(got));
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else {
            break;  // EIO once the child has closed the terminal
        }
    }
    close(master);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return received;
}

bool againstWindowsBuild() { return windowsBinDir() != nullptr; }

std::string checkerPath(std::string_view name) {
    if (const char* windows = windowsBinDir()) return std::string(windows) + "/" + std::string(name) + ".exe";
    return std::string(CHECKERS_BIN_DIR) + "/" + std::string(name);
}
std::string driverPath(std::string_view name) { return std::string(CHECKERS_TEST_BIN_DIR) + "/" + std::string(name); }

std::string consoleLine(std::string_view verdictUtf8, std::string_view commentUtf8) {
    return cp866(verdictUtf8) + " " + cp866(commentUtf8) + " \r\n";
}

std::string resultFileText(int number, std::string_view descriptionUtf8, std::string_view commentUtf8) {
    return ".Result Number = " + std::to_string(number) + "\r\n.Result Description = " + cp866(descriptionUtf8) +
           "\r\n.Check Comments = " + cp866(commentUtf8) + "\r\n";
}

std::string verdictText(int code) {
    switch (code) {
        case 0: return "ok";
        case 1: return "WA Неверный ответ";
        case 2: return "PE Неверный формат вывода";
        case 3:
        case 4:
        case 5: return "ОШИБКА";
        case 6: return "PC Частично верный ответ";
        default: return "PC" + std::to_string(code - 6) + " Частично верный ответ";
    }
}

CheckerRun runOnFiles(const std::string& program, const std::vector<std::string>& leading, const Files& files,
                      const std::optional<std::string>& resultName) {
    // Plain file names inside the workspace, so that comments that name a
    // file read "(answer.txt)".
    Workspace workspace;
    std::vector<std::string> arguments = leading;
    const std::optional<std::string>* contents[3] = {&files.input, &files.output, &files.answer};
    const char* names[3] = {"input.txt", "output.txt", "answer.txt"};
    for (int i = 0; i < 3; ++i) {
        if (*contents[i]) workspace.write(names[i], **contents[i]);
        arguments.push_back(names[i]);
    }
    if (resultName) arguments.push_back(*resultName);
    CheckerRun run;
    run.process = runProgram(program, arguments, std::nullopt, workspace.folder());
    run.resultFile = workspace.read("result.txt");
    return run;
}

CheckerRun runOnFilesWithFileLimit(int count, const std::string& program, const std::vector<std::string>& leading,
                                   const Files& files, const std::optional<std::string>& resultName) {
    std::vector<std::string> command = openFileLimit(count);
    std::vector<std::string> arguments(command.begin() + 1, command.end());
    arguments.push_back(program);
    arguments.insert(arguments.end(), leading.begin(), leading.end());
    return runOnFiles(command.front(), arguments, files, resultName);
}

CheckerRun checkFiles(std::string_view checker, const Files& files, bool withResultFile) {
    return runOnFiles(checkerPath(checker), {}, files,
                      withResultFile ? std::optional<std::string>("result.txt") : std::nullopt);
}

void expectVerdict(std::string_view checker, const Files& files, int code, std::string_view commentUtf8) {
    const bool fail = code >= 3 && code <= 5;
    std::string line = consoleLine(verdictText(code), commentUtf8);

    CheckerRun console = checkFiles(checker, files, false);
    EXPECT_EQ(utf8(console.process.console), utf8(line)) << "console of " << checker;
    EXPECT_EQ(console.process.console, line) << "console bytes of " << checker;
    EXPECT_EQ(console.process.exitCode, fail ? 5 : (code & 0xFF)) << console.process.errors;

    CheckerRun file = checkFiles(checker, files, true);
    if (fail) {
        EXPECT_EQ(file.process.console, line) << "console of " << checker << " with a result file";
        EXPECT_EQ(file.process.exitCode, 5) << file.process.errors;
        EXPECT_FALSE(file.resultFile.has_value()) << "a fail leaves no result file";
    } else {
        EXPECT_EQ(file.process.console, "") << "console of " << checker << " with a result file";
        EXPECT_EQ(file.process.exitCode, 0) << file.process.errors;
        std::string expected = resultFileText(code, verdictText(code), commentUtf8);
        ASSERT_TRUE(file.resultFile.has_value()) << "no result file";
        EXPECT_EQ(utf8(*file.resultFile), utf8(expected));
        EXPECT_EQ(*file.resultFile, expected);
    }
}

void expectVerdicts(std::string_view checker, const std::vector<VerdictCase>& cases) {
    for (const VerdictCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectVerdict(checker, c.files, c.code, c.comment);
    }
}

std::string legacyVerdictText(int code) {
    switch (code) {
        case 0: return "ok";
        case 1: return "PC Частично-верный ответ";
        case 2: return "WA Неверный ответ";
        case 3: return "PE Неверный формат вывода";
        default: return "Облом";
    }
}

std::string legacyResultFileText(int number, std::string_view descriptionUtf8, std::string_view commentUtf8) {
    return ".Verilan Result Number = " + std::to_string(number) +
           "\r\n.Result name (optional) = " + cp866(descriptionUtf8) + "\r\n.Check Comments = " + cp866(commentUtf8) +
           "\r\n";
}

void expectLegacyVerdict(std::string_view checker, const Files& files, int code, std::string_view commentUtf8) {
    const bool fail = code == 4;
    std::string line = consoleLine(legacyVerdictText(code), commentUtf8);

    CheckerRun console = checkFiles(checker, files, false);
    EXPECT_EQ(utf8(console.process.console), utf8(line)) << "console of " << checker;
    EXPECT_EQ(console.process.console, line) << "console bytes of " << checker;
    EXPECT_EQ(console.process.exitCode, code) << console.process.errors;

    CheckerRun file = checkFiles(checker, files, true);
    EXPECT_EQ(file.process.console, "\r\n") << "console of " << checker << " with a result file";
    EXPECT_EQ(file.process.exitCode, fail ? 4 : 0) << file.process.errors;
    std::string expected = legacyResultFileText(code, legacyVerdictText(code), commentUtf8);
    ASSERT_TRUE(file.resultFile.has_value()) << "no result file";
    EXPECT_EQ(utf8(*file.resultFile), utf8(expected));
    EXPECT_EQ(*file.resultFile, expected);
}

void expectLegacyVerdicts(std::string_view checker, const std::vector<VerdictCase>& cases) {
    for (const VerdictCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectLegacyVerdict(checker, c.files, c.code, c.comment);
    }
}

}  // namespace harness
