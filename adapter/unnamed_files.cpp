#include "unnamed_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "checkbase/platform.h"
#include "judgement.h"
#include "run_guard.h"

namespace adapter {

namespace {

std::string temporaryFolder() {
    const char* folder = std::getenv("TMPDIR");
    return folder != nullptr && folder[0] != '\0' ? folder : "/tmp";
}

// The file systems that cannot make an unnamed file say so with one of
// these.
bool unnamedFilesUnsupported(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

constexpr std::string_view FallbackPrefix = "validator-adapter.";

// The process id in a name made by namedThenUnlinked
// ("validator-adapter.<pid>.<attempt>"), or 0 when it is not such a name.
pid_t pidOfFallbackName(std::string_view name) {
    if (name.substr(0, FallbackPrefix.size()) != FallbackPrefix) return 0;
    name.remove_prefix(FallbackPrefix.size());
    const std::size_t dot = name.find('.');
    if (dot == 0 || dot == std::string_view::npos || dot > 9 || dot + 1 == name.size()) return 0;
    long pid = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (i == dot) continue;
        if (name[i] < '0' || name[i] > '9') return 0;
        if (i < dot) pid = pid * 10 + (name[i] - '0');
    }
    return static_cast<pid_t>(pid);
}

// Removes the files that adapters killed between making and unlinking one
// left in the folder: each is named by its process id, and one whose
// process is gone is left over. Only regular files of this user go; a name
// whose process lives (or that belongs to a process of another pid
// namespace: it then loses a name it was about to drop anyway) stays.
void removeLeftovers(int folder) {
    int listed = fcntl(folder, F_DUPFD_CLOEXEC, 0);
    DIR* entries = listed >= 0 ? fdopendir(listed) : nullptr;
    if (entries == nullptr) {
        if (listed >= 0) close(listed);
        return;
    }
    while (const dirent* entry = readdir(entries)) {
        const pid_t pid = pidOfFallbackName(entry->d_name);
        if (pid <= 0 || pid == getpid() || kill(pid, 0) == 0 || errno != ESRCH) continue;
        struct stat status;
        if (fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISREG(status.st_mode) && status.st_uid == geteuid()) unlinkat(folder, entry->d_name, 0);
    }
    closedir(entries);
}

// A file made under a fresh name and unlinked at once. A name another
// adapter's removeLeftovers took away already is no failure: the file is
// open here all the same.
int namedThenUnlinked(int folder) {
    removeLeftovers(folder);
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const std::string name = std::string(FallbackPrefix) + std::to_string(getpid()) + "." + std::to_string(attempt);
        int fd = openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd >= 0 && unlinkat(folder, name.c_str(), 0) != 0 && errno != ENOENT) {
            int error = errno;
            close(fd);
            errno = error;
            return -1;
        }
        return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

std::string makeUnnamedFile(int& fd) {
    const std::string folderPath = temporaryFolder();
    fd = checkbase::openLongPath(folderPath.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) return {};
    int error = errno;
    if (unnamedFilesUnsupported(error)) {
        int folder = checkbase::openLongPath(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
        error = errno;
        if (folder >= 0) {
            fd = namedThenUnlinked(folder);
            error = errno;
            close(folder);
        }
        if (fd >= 0) return {};
    }
    return "cannot create a file in " + folderPath + ": " + errorText(error);
}

std::string copyStandardInput(int fd) {
    HeldSignals held;
    holdSignals(held);
    std::string problem;
    char block[65536];
    while (stopSignal() == 0) {
        pollfd watched{STDIN_FILENO, POLLIN, 0};
        int ready = waitWithSignals(held, &watched, 1, -1);
        if (ready < 0) {
            if (errno == EINTR) continue;
            problem = "cannot wait for standard input: " + errorText(errno);
            break;
        }
        ssize_t got = read(STDIN_FILENO, block, sizeof block);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
            problem = "cannot read standard input: " + errorText(errno);
            break;
        }
        if (!checkbase::writeAllTo(fd, std::string_view(block, static_cast<std::size_t>(got)))) {
            problem = "cannot write the copy of standard input: " + errorText(errno);
            break;
        }
    }
    releaseSignals(held);
    return problem;
}

}  // namespace adapter
