// Runs the library's test driver on small files.
#pragma once

#include <string>
#include <vector>

#include "harness.h"

namespace library_test {

struct DriverRun {
    harness::ProcessResult process;
    std::optional<std::string> resultFile;
};

// Runs checkcore_driver with the operations on the files (named input.txt,
// output.txt, answer.txt and, when asked for, result.txt in a fresh
// workspace that is the working folder).
inline DriverRun drive(const std::vector<std::string>& operations, const harness::Files& files,
                       bool withResultFile = false) {
    harness::Workspace workspace;
    std::vector<std::string> arguments = operations;
    arguments.push_back("--");
    const std::optional<std::string>* contents[3] = {&files.input, &files.output, &files.answer};
    const char* names[3] = {"input.txt", "output.txt", "answer.txt"};
    for (int i = 0; i < 3; ++i) {
        if (*contents[i]) workspace.write(names[i], **contents[i]);
        arguments.push_back(names[i]);
    }
    if (withResultFile) arguments.push_back("result.txt");
    DriverRun run;
    run.process = harness::runProgram(harness::driverPath("checkcore_driver"), arguments, std::nullopt,
                                      workspace.folder());
    if (withResultFile) run.resultFile = workspace.read("result.txt");
    return run;
}

// The trace lines the driver wrote, without the sanitizers' or anything else.
inline std::string traceOf(const DriverRun& run) { return run.process.errors; }

}  // namespace library_test
