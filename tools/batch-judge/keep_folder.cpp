/*
 * Opens a folder as a descriptor and later copies files to relative paths beneath it. A caller
 * gets the descriptor from openKeepRoot and hands it to keepCopyAt for each file, which descends
 * one name at a time through folderBelow and lets copyInto replace the last name. Failures come
 * back as a KeepFailure built from errno, which is saved before a close can change it. keepCopyAt
 * leaves the root descriptor open for the next call.
 */
#include "keep_folder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "checkbase/platform.h"
#include "error_text.h"
#include "file_opening.h"
#include "run_faults.h"

namespace batchjudge {

namespace {

// O_NOFOLLOW makes the open fail when the name is a link, which keeps the descent under the root.
// openKeepRoot has its own flags without it, because the root itself may be a link.
constexpr int FolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

KeepFailure failure(const std::string& what, int error) {
    return {"cannot keep " + what + ": " + errorText(error), isMachineError(error)};
}

// The subfolder name of at, made when missing; -1 with errno set.
int folderBelow(int at, const std::string& name) {
    int fd = openat(at, name.c_str(), FolderFlags);
    if (fd >= 0 || errno != ENOENT) return fd;
    // Another thread may make it at the same time.
    if (mkdirat(at, name.c_str(), 0755) != 0 && errno != EEXIST) return -1;
    // The same flags again: when EEXIST came from a link or a plain file, this open still refuses
    // it.
    return openat(at, name.c_str(), FolderFlags);
}

bool copyBetween(int in, int out) {
    char block[65536];
    for (;;) {
        ssize_t got = checkbase::readRetrying(in, block, sizeof block);
        if (got <= 0) return got == 0;
        if (!checkbase::writeAllTo(out, {block, static_cast<std::size_t>(got)})) return false;
    }
}

KeepFailure copyInto(int folder, const std::string& name, const std::string& shown, const std::string& from) {
    std::string problem;
    int in = openRegularForReading(from, problem);
    if (in < 0) return {"not kept: " + problem, false};
    // The source is open by now, so one that cannot be opened leaves an earlier kept file in
    // place. Unlinking removes a link itself, not its target, and lets O_EXCL below insist on a
    // new file.
    if (unlinkat(folder, name.c_str(), 0) != 0 && errno != ENOENT) {
        int error = errno;
        close(in);
        return failure(shown, error);
    }
    int out = openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (out < 0) {
        int error = errno;
        close(in);
        return failure(shown, error);
    }
    bool copied = copyBetween(in, out);
    int error = errno;
    close(in);
    // close can report a write error that came late. It replaces the saved error only when the
    // copy had succeeded, so the first failure is the one reported.
    if (close(out) != 0 && copied) {
        copied = false;
        error = errno;
    }
    if (!copied) return failure(shown, error);
    return {};
}

}  // namespace

int openKeepRoot(const std::string& path, std::string& problem) {
    struct stat info {};
    // lstat and not stat, so that a link to nothing is told apart from a missing path, which is
    // created.
    if (lstat(path.c_str(), &info) != 0) {
        std::error_code error;
        std::filesystem::create_directories(path, error);
        if (error) {
            problem = "--keep: cannot create the folder " + path + ": " + error.message();
            return -1;
        }
    } else if (S_ISLNK(info.st_mode) && stat(path.c_str(), &info) != 0) {
        problem = "--keep: " + path + " is a symbolic link that leads nowhere (" + errorText(errno) + ")";
        return -1;
    }
    int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        problem = "--keep: " + path + (errno == ENOTDIR ? " is not a folder" : ": " + errorText(errno));
        return -1;
    }
    // A folder nothing can be made in (/proc/self, a read-only one) is
    // found now, not after the first test.
    std::string probe = ".batch-judge-keep." + std::to_string(getpid());
    if (mkdirat(fd, probe.c_str(), 0700) != 0) {
        problem = "--keep: cannot write in " + path + ": " + errorText(errno);
        close(fd);
        return -1;
    }
    unlinkat(fd, probe.c_str(), AT_REMOVEDIR);
    return fd;
}

KeepFailure keepCopyAt(int root, const std::string& shownRoot, const std::string& relative, const std::string& from) {
    std::vector<std::string> parts;
    // Empty parts are dropped, so a leading or doubled slash changes nothing. For
    // "accepted/sum.py/01.out" the slashes are at 8 and 15, the last part ends at the size, 22,
    // and start becomes 23, which ends the loop.
    for (std::size_t start = 0; start <= relative.size();) {
        std::size_t slash = relative.find('/', start);
        if (slash == std::string::npos) slash = relative.size();
        if (slash > start) parts.push_back(relative.substr(start, slash - start));
        start = slash + 1;
    }
    std::string shown = shownRoot + "/" + relative;
    for (const std::string& part : parts) {
        if (part == "." || part == "..") return {"cannot keep " + shown + ": a name with . or ..", false};
    }
    if (parts.empty()) return {"cannot keep " + shown + ": no name", false};
    // A duplicate, because the loop closes each folder once it has tried the next, and root must
    // stay open for the caller.
    int folder = dup(root);
    if (folder < 0) return failure(shown, errno);
    std::string walked = shownRoot;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        walked += "/" + parts[i];
        int below = folderBelow(folder, parts[i]);
        int error = errno;
        close(folder);
        if (below < 0) {
            if (error == ELOOP || error == ENOTDIR) {
                return {"not kept: " + walked + " is not a folder (links there are not followed)", false};
            }
            return failure(shown, error);
        }
        folder = below;
    }
    KeepFailure result = copyInto(folder, parts.back(), shown, from);
    close(folder);
    return result;
}

}  // namespace batchjudge
