// Runs the library's test driver on small files.
#pragma once

#include <string>
#include <vector>

#include "harness.h"

namespace library_test {

using DriverRun = harness::CheckerRun;

// Runs checkcore_driver with the operations on the files (see
// harness::runOnFiles), with or without the result file result.txt.
inline DriverRun drive(const std::vector<std::string>& operations, const harness::Files& files,
                       bool withResultFile = false) {
    std::vector<std::string> leading = operations;
    leading.push_back("--");
    return harness::runOnFiles(harness::driverPath("checkcore_driver"), leading, files,
                               withResultFile ? std::optional<std::string>("result.txt") : std::nullopt);
}

}  // namespace library_test
