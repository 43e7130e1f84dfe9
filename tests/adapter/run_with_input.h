// Runs a program with a file as its standard input, which the harness's
// runProgram cannot do (its standard input is empty).
#pragma once

#include <string>
#include <vector>

#include "harness.h"

namespace adaptertest {

harness::ProcessResult runWithInput(const std::string& program, const std::vector<std::string>& arguments,
                                    const std::string& standardInputPath);

}  // namespace adaptertest
