// Runs checker programs as whole processes on small files and compares what
// a judging system sees: the console bytes, the result file bytes and the
// exit code.
//
// Expected texts are written readably in UTF-8 and turned into CP866 here
// through iconv(3), a path independent of the checkers' own conversion.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace harness {

// UTF-8 text as CP866 bytes; a text CP866 cannot hold fails the test.
std::string cp866(std::string_view utf8);
// CP866 bytes as UTF-8, for readable failure messages.
std::string utf8(std::string_view cp866Bytes);

// A fresh temporary folder, removed with everything in it at the end.
class Workspace {
public:
    Workspace();
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    const std::string& folder() const { return folder_; }
    std::string path(std::string_view name) const;
    // Writes the bytes as they are and returns the file's path.
    std::string write(std::string_view name, std::string_view bytes) const;
    // The file's bytes, or nothing when it does not exist.
    std::optional<std::string> read(std::string_view name) const;

private:
    std::string folder_;
};

struct ProcessResult {
    // The exit status, or 128 + signal number when a signal ended it.
    int exitCode = -1;
    std::string console;  // standard output
    std::string errors;   // standard error
};

// Sets the sanitizer options of every program the tests start, unless the
// environment sets them: a sanitizer report gets an exit code of its own,
// which no expectation accepts. runProgram calls it; a test that starts
// programs itself calls it first.
void setSanitizerOptions();

// Runs a program with the arguments (argument 0 is the program's path unless
// argv0 is given) in the working folder (this one when empty) with the named
// file as its standard input, and waits for it.
ProcessResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::optional<std::string>& argv0 = std::nullopt, const std::string& workingFolder = {},
                         const std::string& standardInput = "/dev/null");

// Where runProgramWith puts a program's standard output or error.
enum class Sink {
    Captured,    // a pipe drained into the ProcessResult
    Closed,      // left closed
    ReaderGone,  // a pipe whose reading end is already closed: every write breaks it
    File,        // the file at `path`, created empty
    ReadOnly,    // the file at `path`, open for reading only: every write fails
};
struct SinkSetup {
    Sink sink = Sink::Captured;
    std::string path;  // for Sink::File and Sink::ReadOnly
};

// How runProgramWith starts a program.
struct Launch {
    std::optional<std::string> argv0;  // the program's path when not given
    std::string workingFolder;         // this one when empty
    // The file read as standard input; nullopt leaves it closed.
    std::optional<std::string> standardInput = "/dev/null";
    SinkSetup output;
    SinkSetup errors;
    // RLIMIT_FSIZE 0: no write may go past the start of a file.
    bool noFileSize = false;
};

// Runs a program as `launch` says and waits for it. The descriptors are set
// up between fork and exec, and SIGPIPE and SIGXFSZ reach the program at
// their defaults whatever this process does with them, so that a program
// that does not guard itself is killed by them (exit code 128 + signal).
ProcessResult runProgramWith(const std::string& program, const std::vector<std::string>& arguments,
                             const Launch& launch);

// A command that runs the program named after it, with the arguments after
// that, allowed at most `count` open file descriptors (ulimit -n) and with
// none open when it starts but standard input, output and error: a program
// and its first arguments, to put before the program's path.
std::vector<std::string> openFileLimit(int count);

// The locale variables a program on a terminal sees; nullptr leaves one unset.
struct TerminalLocale {
    const char* lcAll = nullptr;
    const char* lcCtype = nullptr;
    const char* lang = "C";
};
// Runs a program with its standard output on a raw pseudo-terminal, inside
// the working folder, and returns every byte the terminal received. (A
// program of the Windows build gets Wine's console on that terminal, and
// the runner's own locale.)
std::string runOnTerminal(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& workingFolder, const TerminalLocale& locale = {});

// Path of a built checker or test driver.
std::string checkerPath(std::string_view name);
std::string driverPath(std::string_view name);

// The tests of the checkers run once more against their Windows build, under
// Wine, when the environment variable CHECKERS_WINDOWS_BIN_DIR names its
// folder of chk_x.exe (tests/CMakeLists.txt sets it for the tests whose
// names start with "windows."): checkerPath then names those programs, and
// runProgram starts each program of that folder through the build's Wine
// runner (tests/windows/wine.cmake). True when this run is against the
// Windows build.
bool againstWindowsBuild();

// ---- The current dialect ---------------------------------------------------

// The three files of a test; a file that is nullopt is not created, so the
// checker is given the name of a file that does not exist.
struct Files {
    std::optional<std::string> input = std::string();
    std::optional<std::string> output = std::string();
    std::optional<std::string> answer = std::string();
};

// The console line of a verdict: the verdict text, then " comment " and
// CR LF. Both texts in UTF-8.
std::string consoleLine(std::string_view verdictUtf8, std::string_view commentUtf8);
// The three-line result file.
std::string resultFileText(int number, std::string_view descriptionUtf8, std::string_view commentUtf8);
// The verdict text of a code: "ok", "WA Неверный ответ", ...
std::string verdictText(int code);

struct CheckerRun {
    ProcessResult process;
    std::optional<std::string> resultFile;  // when one was named and written
};

// Runs a program inside a fresh workspace that holds the files as input.txt,
// output.txt and answer.txt: its arguments are `leading`, the three names
// and, when given, the result file name. result.txt is read back afterwards.
CheckerRun runOnFiles(const std::string& program, const std::vector<std::string>& leading, const Files& files,
                      const std::optional<std::string>& resultName);

// runOnFiles with the program started through openFileLimit(count).
CheckerRun runOnFilesWithFileLimit(int count, const std::string& program, const std::vector<std::string>& leading,
                                   const Files& files, const std::optional<std::string>& resultName);

// Runs a checker on the files, with or without the result file result.txt.
CheckerRun checkFiles(std::string_view checker, const Files& files, bool withResultFile);

// Runs the checker twice, once for each channel, and expects the verdict
// code with the comment (UTF-8): on the console the verdict line and the
// code as exit code; with a result file the three lines and exit code 0,
// or for a fail (5) the console line, exit code 5 and no result file.
void expectVerdict(std::string_view checker, const Files& files, int code, std::string_view commentUtf8);

// A table row: the files of a test and the verdict they must get.
struct VerdictCase {
    const char* name;
    Files files;
    int code;
    std::string comment;  // UTF-8
};
// expectVerdict for every row, each under its name.
void expectVerdicts(std::string_view checker, const std::vector<VerdictCase>& cases);

// ---- The legacy dialect ----------------------------------------------------

// Its console line: verdict text, " comment ", CR LF.
std::string legacyVerdictText(int code);
std::string legacyResultFileText(int number, std::string_view descriptionUtf8, std::string_view commentUtf8);
// As expectVerdict, for a checker of the legacy dialect: on the console the
// line and the exit code (0..3, 4 for a fail); with a result file the three
// legacy lines (a fail too), one empty console line and exit code 0, or 4
// for a fail.
void expectLegacyVerdict(std::string_view checker, const Files& files, int code, std::string_view commentUtf8);
void expectLegacyVerdicts(std::string_view checker, const std::vector<VerdictCase>& cases);

}  // namespace harness
