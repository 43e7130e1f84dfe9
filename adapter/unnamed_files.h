// The adapter's own files: the checker's result file and, where standard
// input cannot be handed over in place, a copy of the contestant's output.
// Each is an unnamed file in $TMPDIR (/tmp when TMPDIR is unset or empty),
// readable by its owner only, that the checker reaches as /dev/fd/N: it has
// no name in any folder, so no ending of the adapter, SIGKILL included,
// leaves anything behind. Where the file system cannot make an unnamed
// file (O_TMPFILE), a file is created under a fresh name that holds the
// adapter's process id and unlinked at once; one that an adapter killed in
// between left is removed by the next adapter that makes such a file there,
// once that process is gone.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace adapter {

// A new unnamed file open for reading and writing (close on exec) in `fd`;
// the problem, or empty.
std::string makeUnnamedFile(int& fd);

// Copies all of standard input into the file. Reading waits only inside
// waits that a stop signal ends: a stop leaves the copy unfinished and
// returns no problem (the caller reports the stop).
std::string copyStandardInput(int fd);

}  // namespace adapter
