#include "checker_process.h"

#include "process_run.h"
#include "run_guard.h"

namespace adapter {

CheckerRun spawnChecker(const std::string& checker, const std::vector<std::string>& arguments,
                        const std::vector<int>& passed) {
    judging::ProcessLaunch launch;
    launch.program = checker;
    launch.shownName = "the checker " + checker;
    launch.arguments = arguments;
    launch.shareStandardError = true;
    launch.captureLimit = ConsoleLimit;
    launch.passedDescriptors = passed;
    // A stop signal that comes while the run is being made waits until the
    // run is watched; from then on the signals come only inside its waits.
    HeldSignals held;
    holdSignals(held);
    launch.stop.signal = [] { return stopSignal(); };
    launch.stop.graceMilliseconds = StopGraceMs;
    launch.stop.wait = [&held](pollfd* fds, nfds_t count, int timeout) {
        return waitWithSignals(held, fds, count, timeout);
    };
    judging::RunRecord record = judging::runProcess(launch);
    releaseSignals(held);
    return checkerRunOf(record);
}

}  // namespace adapter
