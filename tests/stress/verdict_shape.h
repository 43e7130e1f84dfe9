// What every run of a checker must look like, whatever its files hold: one
// verdict of its dialect on the channel it was asked for, and nothing else.
#pragma once

#include <string>
#include <vector>

#include "harness.h"

namespace stress {

enum class Dialect { Current, Legacy };

// One test run on both channels: without a result file, then with one.
struct ChannelRuns {
    harness::CheckerRun console;
    harness::CheckerRun file;
};

ChannelRuns runBothChannels(const std::string& checker, const harness::Files& files);

// The ways the two runs break the rules, empty when they keep them:
// - current dialect: console exit code 0, 1, 2 or 5 and exactly one verdict
//   line of that code; with a result file exit code 0 and the three result
//   lines, or for a fail exit code 5, the fail line and no result file;
// - legacy dialect: console exit code 0 to 4 and one verdict line; with a
//   result file one empty console line, the three legacy lines (a fail too)
//   and exit code 0, or 4 for a fail;
// - in both: nothing on standard error (the sanitizers report there), and
//   the same verdict and comment on both channels.
// `silentEndAllowed` admits the one documented end without a verdict: exit
// code 0 with nothing written at all.
std::vector<std::string> ruleBreaches(Dialect dialect, const ChannelRuns& runs, bool silentEndAllowed = false);

}  // namespace stress
