// Runs a checker through the tools' process runner: named by its path (no
// shell, no search of PATH), standard input empty, standard output
// captured, standard error shared with the adapter. The checker leads a
// process group of its own under a keeper process; the run ends with the
// checker (whatever it left running is killed, so a background child that
// holds the console keeps nobody waiting), and every process of it ends
// when the adapter does. A stop signal is passed on to the checker, which
// has StopGraceMs to end before it is killed.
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
