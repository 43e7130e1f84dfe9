#include "run_faults.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "checkbase/platform.h"
#include "display_text.h"
#include "error_text.h"

namespace batchjudge {

namespace {

constexpr const char* ProbeName = ".space-probe";
// A page: a disk with less room than this has none left for a program's
// next block of output either.
constexpr std::size_t ProbeBytes = 4096;
// The kernel reads no longer "#!" line.
constexpr std::size_t ShebangLimit = 256;

// The interpreter word of the file's "#!" line, exactly as the kernel
// takes it (up to a blank or the line end, a CR included); nothing when
// the file has no such line.
std::optional<std::string> interpreterOf(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    char bytes[ShebangLimit];
    ssize_t got = 0;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) got = checkbase::readRetrying(fd, bytes, sizeof bytes);
    close(fd);
    if (got < 2 || bytes[0] != '#' || bytes[1] != '!') return std::nullopt;
    std::string line(bytes + 2, static_cast<std::size_t>(got) - 2);
    line = line.substr(0, line.find('\n'));
    std::size_t begin = line.find_first_not_of(" \t");
    if (begin == std::string::npos) return std::string();
    return line.substr(begin, line.find_first_of(" \t", begin) - begin);
}

bool exists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

// What is wrong with a "#!" line's interpreter; empty when nothing is.
std::string interpreterFault(const std::string& interpreter) {
    if (interpreter.empty()) return "its #! line names no interpreter";
    if (interpreter.back() == '\r') {
        return "its #! line ends in CR LF (saved with Windows line ends), so the system looks for an interpreter "
               "named " +
               displayText(interpreter.substr(0, interpreter.size() - 1)) + " with a CR at its end";
    }
    if (interpreter.front() != '/') {
        return "its #! line names " + displayText(interpreter) +
               ", not a path from the root: the system looks for it in the working folder, not in PATH";
    }
    if (!exists(interpreter))
        return "its #! line names the interpreter " + displayText(interpreter) + ", which does not exist";
    if (access(interpreter.c_str(), X_OK) != 0) {
        return "its #! line names the interpreter " + displayText(interpreter) + ", which is not an executable file";
    }
    return {};
}

}  // namespace

bool isMachineError(int error) { return error == ENOSPC || error == EDQUOT || error == EIO || error == EROFS; }

std::string scratchSpaceProblem(const std::string& folder, const std::string& shownFile) {
    std::string probe = folder + "/" + ProbeName;
    int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    int error = fd < 0 ? errno : 0;
    if (fd >= 0) {
        std::string block(ProbeBytes, '\0');
        if (!checkbase::writeAllTo(fd, block)) error = errno;
        if (close(fd) != 0 && error == 0) error = errno;
        unlink(probe.c_str());
    }
    if (error == 0 || !isMachineError(error)) return {};
    return "the machine's fault: cannot write the scratch file " + shownFile + ": " + errorText(error);
}

std::string startProblem(const std::vector<std::string>& command, int error) {
    const std::string& program = command.front();
    std::string head = "cannot start " + displayText(program) + ": ";
    // A script run through its interpreter: the interpreter comes first,
    // the script last.
    if (!exists(program) && command.size() > 1) {
        std::optional<std::string> interpreter = interpreterOf(command.back());
        if (interpreter && *interpreter == program) {
            std::string fault = interpreterFault(*interpreter);
            if (!fault.empty()) return "cannot start " + displayText(command.back()) + ": " + fault;
        }
    }
    if (!exists(program)) return head + "it does not exist";
    if (error == ENOENT || error == EACCES || error == ENOEXEC) {
        std::optional<std::string> interpreter = interpreterOf(program);
        if (interpreter) {
            std::string fault = interpreterFault(*interpreter);
            if (!fault.empty()) return head + fault;
        }
    }
    return head + errorText(error);
}

}  // namespace batchjudge
