// The folder --keep names, written beneath it only: every folder on the
// way down is opened by name from the one above, never through a link, so
// that a link a program put there leads nowhere outside.
#pragma once

#include <string>

namespace batchjudge {

// Opens the folder given (following it when it is a link to a folder),
// making it when it is missing; -1, with the reason in problem, when it is
// a file, a link to nothing or a folder nothing can be written in.
int openKeepRoot(const std::string& path, std::string& problem);

struct KeepFailure {
    std::string reason;    // empty when the file was kept
    bool machine = false;  // the machine's fault (no space, an I/O error)
};

// Copies the file at from (a regular file, never waited on) to relative
// beneath the open folder root, making the folders on the way and
// replacing a file of that name; shownRoot names the root in messages.
KeepFailure keepCopyAt(int root, const std::string& shownRoot, const std::string& relative, const std::string& from);

}  // namespace batchjudge
