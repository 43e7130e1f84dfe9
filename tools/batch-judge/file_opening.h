// Opening the files batch-judge did not make (a test's files, a
// contestant's output, what a program left in its folder) so that no open
// ever waits: a FIFO, a socket or a device is refused, not opened.
#pragma once

#include <string>

#include "process_run.h"

namespace batchjudge {

// What a file that is not a regular one is: "a FIFO", "a folder", ...
std::string fileKindText(unsigned mode);

// Opens the file for reading, closing on exec, blocking again once open;
// -1, with the reason in problem ("PATH is a FIFO, not a regular file", or
// the system's error), when it is not a regular file or cannot be opened.
// /dev/null, which batch-judge names itself, is let through.
int openRegularForReading(const std::string& path, std::string& problem);

// The same, beneath the folder at: never through a link in name.
int openRegularAt(int at, const std::string& name, const std::string& shownPath, std::string& problem);

// Creates or empties a file for writing, never through a link at its end
// and never waiting on what a program put there; -1, with the reason in
// problem, when it cannot. /dev/null is let through.
int openForWriting(const std::string& path, std::string& problem);

// Every file the runner opens for the launch opened as above.
void openFilesSafely(ProcessLaunch& launch);

}  // namespace batchjudge
