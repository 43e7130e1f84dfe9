// Runs a checker as a child process: named by its path (no shell, no
// search of PATH), standard input empty, standard output captured,
// standard error shared with the adapter. The checker runs in a process
// group of its own, which the adapter's stop signals reach. The group is
// led by a small guard process that outlives the adapter: when the adapter
// ends, however it ends (SIGKILL included), the guard kills the group, so
// nothing the checker started in it is left running. (The checker itself
// also has a parent-death signal.)
//
// The adapter waits for the checker itself, not for its standard output to
// close: when the checker has ended, what it wrote is taken and whatever it
// left running in its process group is killed, so a background child that
// holds the pipe keeps nobody waiting. After a stop signal the checker has
// StopGraceMs to end before it is killed.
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
