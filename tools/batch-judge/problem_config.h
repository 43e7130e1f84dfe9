// What a problem package says of judging it: problem.yaml's limits, in the
// legacy format or the 2023-07 one (problem_format_version), and the output
// validator's flags from testdata.yaml (the nearest one above a test's
// folder under data/; the legacy format's validator_flags in problem.yaml
// before them).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace batchjudge {

struct ProblemConfig {
    bool found = false;               // the package has a problem.yaml
    bool legacy = true;               // the legacy format; false: 2023-07
    std::optional<double> timeLimit;  // seconds; in 2023-07 packages only
    double timeMultiplier = 5;        // the slowest accepted run times this is the time limit
    double safetyMargin = 2;          // the time limit times this is where a run is sure to be TL
    double timeResolution = 1;        // the time limit is a multiple of it
    std::uint64_t memoryMiB = 1024;
    double compilationSeconds = 60;
    std::uint64_t compilationMemoryMiB = 1024;
    std::string validatorFlags;  // problem.yaml's (legacy)
    // testdata.yaml's output_validator_flags by folder below the package
    // ("data", "data/secret", ...).
    std::map<std::string, std::string> folderFlags;
};

// The package's settings; the defaults of its format where it says
// nothing. Nothing, with the reason in problem, when a file is malformed.
std::optional<ProblemConfig> readProblemConfig(const std::string& package, std::string& problem);

// The time limit the format's rule gives for the slowest accepted run: the
// run times the multiplier, rounded up to the resolution, at least one
// resolution.
double timeLimitFor(const ProblemConfig& config, double slowestAccepted);

// The flags for a test in the folder (below the package): the nearest
// testdata.yaml's, else problem.yaml's, split at blanks.
std::vector<std::string> validatorFlagsFor(const ProblemConfig& config, const std::string& testFolder);

}  // namespace batchjudge
