#include "file_opening.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "error_text.h"

namespace batchjudge {

namespace {

constexpr const char* NullDevice = "/dev/null";

// Keeps fd when it is a regular file (or /dev/null, when allowed), made
// blocking again for whoever reads it; else closes it and says why.
int keptIfRegular(int fd, const std::string& shownPath, bool nullAllowed, std::string& problem) {
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        problem = "cannot look at " + shownPath + ": " + errorText(errno);
        close(fd);
        return -1;
    }
    if (!S_ISREG(info.st_mode) && !(nullAllowed && shownPath == NullDevice && S_ISCHR(info.st_mode))) {
        problem = shownPath + " is " + fileKindText(info.st_mode) + ", not a regular file";
        close(fd);
        return -1;
    }
    int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

}  // namespace

std::string fileKindText(unsigned mode) {
    switch (mode & S_IFMT) {
        case S_IFIFO: return "a FIFO";
        case S_IFSOCK: return "a socket";
        case S_IFCHR: return "a character device";
        case S_IFBLK: return "a block device";
        case S_IFDIR: return "a folder";
        case S_IFLNK: return "a symbolic link";
        default: return "not a regular file";
    }
}

int openRegularForReading(const std::string& path, std::string& problem) {
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        problem = "cannot open " + path + ": " + errorText(errno);
        return -1;
    }
    return keptIfRegular(fd, path, true, problem);
}

int openRegularAt(int at, const std::string& name, const std::string& shownPath, std::string& problem) {
    int fd = openat(at, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        problem = "cannot open " + shownPath + ": " + errorText(errno);
        return -1;
    }
    return keptIfRegular(fd, shownPath, false, problem);
}

int openForWriting(const std::string& path, std::string& problem) {
    // O_NONBLOCK: a FIFO put in place of the file fails at once (ENXIO)
    // instead of waiting for a reader.
    int flags = O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    if (path != NullDevice) flags |= O_NOFOLLOW;
    int fd = open(path.c_str(), flags, 0644);
    if (fd < 0) {
        problem = "cannot create " + path + ": " + errorText(errno);
        return -1;
    }
    fd = keptIfRegular(fd, path, true, problem);
    if (fd < 0 || path == NullDevice) return fd;
    // A hard link a program made to another file is never emptied.
    struct stat info {};
    if (fstat(fd, &info) != 0 || info.st_nlink > 1) {
        problem = "cannot create " + path + ": it is a hard link to another file";
        close(fd);
        return -1;
    }
    if (ftruncate(fd, 0) != 0) {
        problem = "cannot empty " + path + ": " + errorText(errno);
        close(fd);
        return -1;
    }
    return fd;
}

void openFilesSafely(ProcessLaunch& launch) {
    launch.openForReading = openRegularForReading;
    launch.openForWriting = openForWriting;
}

}  // namespace batchjudge
