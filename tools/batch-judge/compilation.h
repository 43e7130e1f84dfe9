// Compiling submissions by their language: each program's files copied
// into a build folder of its own and compiled there by its language's
// compile command, the results cached by content (the language's commands
// and every file's name and bytes), so that a program is compiled again
// only when something of it changed. Programs are compiled in parallel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "languages.h"
#include "process_run.h"

namespace batchjudge {

struct BuildRequest {
    const Language* language = nullptr;
    std::string root;                // the folder the files' names are taken from
    std::vector<std::string> files;  // absolute paths below root: the program's files
};

enum class BuildState { Ready, CompileError, Failed };

struct Build {
    BuildState state = BuildState::Failed;
    std::string folder;            // where the built program is
    std::vector<std::string> run;  // the command that runs it, for Ready
    std::string message;           // the compiler's output; for Failed, why
    double seconds = 0;            // the compile's wall-clock time, 0 from the cache
    bool cached = false;
};

struct BuildSettings {
    std::string cacheFolder;         // made when missing
    ProcessLimits limits;            // of the compiler
    std::uint64_t memoryMiB = 1024;  // the run's memory limit, for {memlim}
};

// The compiler's output is kept up to this many bytes.
constexpr std::size_t CompilerMessageLimit = 64 * 1024;

Build buildProgram(const BuildRequest& request, const BuildSettings& settings);

// Every request built on up to jobs threads, in the requests' order.
std::vector<Build> buildAll(const std::vector<BuildRequest>& requests, const BuildSettings& settings, unsigned jobs);

// The cache batch-judge keeps builds in when none is named:
// $XDG_CACHE_HOME/answer-checkers/builds, or ~/.cache/answer-checkers/builds;
// empty when neither is set.
std::string defaultBuildCache();

}  // namespace batchjudge
