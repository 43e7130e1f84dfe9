// Runs a checker through the tools' process runner: named by its path (no
// shell, no search of PATH), standard input empty, standard output
// captured, standard error shared with the adapter. The checker leads a
// process group of its own under the runner's keeper, a process of its own
// group that outlives the adapter: when the adapter ends, however it ends
// (SIGKILL included), the keeper kills every process of the run, so nothing
// the checker started is left running. (The checker itself also has a
// parent-death signal, for the keeper's end.)
//
// The adapter waits for the checker itself, not for its standard output to
// close: when the checker has ended, what it wrote is taken and whatever it
// left running is killed, so a background child that holds the pipe keeps
// nobody waiting. After a stop signal (passed on to the checker's group)
// the checker has StopGraceMs to end before it is killed.
#pragma once

#include <string>
#include <vector>

#include "judgement.h"

namespace adapter {

// The run without its result file, which the caller reads. The descriptors
// in `passed` stay open in the checker under their numbers (for the
// /dev/fd names it is given); every other one of the adapter's is closed.
CheckerRun spawnChecker(const std::string& checker, const std::vector<std::string>& arguments,
                        const std::vector<int>& passed);

}  // namespace adapter
