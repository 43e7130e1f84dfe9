#include "feedback_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "checkbase/judge_io.h"
#include "checkbase/platform.h"
#include "judgement.h"

namespace adapter {

namespace {

std::string problemWith(const char* action, const std::string& path, int error) {
    return std::string("cannot ") + action + " " + path + ": " + errorText(error);
}

}  // namespace

std::string pathIn(const Folder& folder, const char* name) {
    const bool slashed = !folder.path.empty() && folder.path.back() == '/';
    return folder.path + (slashed ? "" : "/") + name;
}

std::string openFolder(const std::string& path, Folder& folder) {
    folder.path = path;
    folder.fd = checkbase::openLongPath(path.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
    return folder.fd < 0 ? problemWith("open the folder", path, errno) : std::string();
}

void closeFolder(Folder& folder) {
    if (folder.fd >= 0) close(folder.fd);
    folder.fd = -1;
}

std::string removeIfPresent(const Folder& folder, const char* name) {
    if (unlinkat(folder.fd, name, 0) != 0 && errno != ENOENT) return problemWith("remove", pathIn(folder, name), errno);
    return {};
}

std::string createFresh(const Folder& folder, const char* name, int& fd) {
    fd = -1;
    // Removed here first, so that a name that cannot be taken away is
    // reported as such.
    if (std::string problem = removeIfPresent(folder, name); !problem.empty()) return problem;
    fd = checkbase::createFreshFile(folder.fd, name, 0644);
    return fd < 0 ? problemWith("create", pathIn(folder, name), errno) : std::string();
}

std::string temporaryNameOf(const char* name) { return std::string(".") + name + ".new"; }

namespace {

// The file system cannot make an unnamed file.
bool noUnnamedFiles(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

// An unnamed file in the folder, linked to `temporary` once it holds the
// text; or, where the file system cannot make one, a file made under that
// name. The error, or 0.
int writeTemporary(const Folder& folder, const std::string& temporary, const std::string& text) {
    if (unlinkat(folder.fd, temporary.c_str(), 0) != 0 && errno != ENOENT) return errno;
    int fd = openat(folder.fd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
    const bool unnamed = fd >= 0;
    if (!unnamed && noUnnamedFiles(errno)) fd = checkbase::createFreshFile(folder.fd, temporary.c_str(), 0644);
    if (fd < 0) return errno;
    int error = checkbase::writeAllTo(fd, text) ? 0 : errno;
    if (error == 0 && unnamed) {
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        if (linkat(AT_FDCWD, self.c_str(), folder.fd, temporary.c_str(), AT_SYMLINK_FOLLOW) != 0) error = errno;
    }
    if (close(fd) != 0 && error == 0) error = errno;
    if (error != 0 && !unnamed) unlinkat(folder.fd, temporary.c_str(), 0);
    return error;
}

}  // namespace

std::string replaceWhole(const Folder& folder, const char* name, const std::string& text) {
    const std::string temporary = temporaryNameOf(name);
    if (int error = writeTemporary(folder, temporary, text); error != 0) {
        return problemWith("write", pathIn(folder, name), error);
    }
    if (renameat(folder.fd, temporary.c_str(), folder.fd, name) != 0) {
        int error = errno;
        unlinkat(folder.fd, temporary.c_str(), 0);
        return problemWith("write", pathIn(folder, name), error);
    }
    return {};
}

}  // namespace adapter
