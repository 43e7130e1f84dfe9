#include "compilation.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "error_text.h"
#include "file_opening.h"
#include "file_reading.h"
#include "scratch_folder.h"

namespace batchjudge {

namespace {

namespace fs = std::filesystem;

// The largest file of a program that is compiled.
constexpr std::size_t SourceFileLimit = std::size_t{16} << 20;
constexpr const char* ProgramName = "program";
constexpr const char* MessageName = "compiler-output.txt";
constexpr const char* StateName = "state";  // "ready" or "compile error"
// Part of every build's name: changed when the way of building changes, so
// that no build of an older way is taken.
constexpr std::string_view BuildRecipe = "batch-judge build 2: compiled in the folder, files from there";

// Two 64-bit FNV-1a hashes of different starts: a name for the build that
// changes with every byte it is made of.
struct ContentKey {
    std::uint64_t first = 14695981039346656037ull;
    std::uint64_t second = 0x6c62272e07bb0142ull;

    void add(std::string_view bytes) {
        for (char c : bytes) {
            auto byte = static_cast<unsigned char>(c);
            first = (first ^ byte) * 1099511628211ull;
            second = (second ^ byte) * 0x100000001b3ull + 0x9e3779b97f4a7c15ull;
        }
        // The length ends each part, so that no two lists run together.
        std::string length = std::to_string(bytes.size()) + ";";
        for (char c : length) first = (first ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }

    std::string text() const {
        char hex[33];
        std::snprintf(hex, sizeof hex, "%016llx%016llx", static_cast<unsigned long long>(first),
                      static_cast<unsigned long long>(second));
        return hex;
    }
};

std::string relativeName(const std::string& root, const std::string& file) {
    return file.size() > root.size() && file.compare(0, root.size(), root) == 0 && file[root.size()] == '/'
               ? file.substr(root.size() + 1)
               : file.substr(file.rfind('/') + 1);
}

Build failedBuild(const std::string& why) {
    Build build;
    build.message = why;
    return build;
}

// The files' bytes by their names below root; false, with the reason,
// when one cannot be read.
bool readProgram(const BuildRequest& request, std::vector<std::pair<std::string, std::string>>& files,
                 std::string& problem) {
    for (const std::string& file : request.files) {
        std::string bytes;
        adapter::FileRead read = adapter::readFileAt(file, SourceFileLimit, bytes);
        if (read != adapter::FileRead::Whole) {
            problem = adapter::readProblem(read, file, SourceFileLimit, errno);
            return false;
        }
        files.emplace_back(relativeName(request.root, file), std::move(bytes));
    }
    return true;
}

// The values of the commands' variables for a build in folder: the files
// from the folder for the compile command, which runs there (so that the
// compiler's messages name them so), from the root for the run command.
CommandValues valuesIn(const std::string& folder, const Language& language,
                       const std::vector<std::pair<std::string, std::string>>& files, std::uint64_t memoryMiB,
                       bool fromFolder) {
    CommandValues values;
    values.path = folder;
    std::string prefix = fromFolder ? std::string() : folder + "/";
    values.binary = prefix + ProgramName;
    std::vector<std::string> all;
    all.reserve(files.size());
    for (const auto& file : files) all.push_back(prefix + file.first);
    values.files = sourcesOf(language, all);
    values.mainfile = mainFileOf(values.files);
    values.memoryMiB = memoryMiB;
    return values;
}

bool writeAll(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wbe");
    if (file == nullptr) return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

std::string readSmall(const std::string& path) {
    std::string bytes;
    adapter::readFileAt(path, CompilerMessageLimit * 2, bytes);
    return bytes;
}

// Compiles the program in folder (its files already there); false, with
// the reason, when the compiler could not be run at all.
bool compileIn(const std::string& folder, const Language& language, const CommandValues& values,
               const BuildSettings& settings, Build& build) {
    std::string problem;
    std::optional<std::vector<std::string>> words = commandWords(language.compile, values, problem);
    if (!words) {
        build.message = "language " + language.id + ": " + problem;
        return false;
    }
    ProcessLaunch launch;
    openFilesSafely(launch);
    launch.program = programPath(words->front());
    launch.arguments.assign(words->begin() + 1, words->end());
    launch.workingFolder = folder;
    launch.captureLimit = CompilerMessageLimit;
    launch.standardError = folder + "/" + MessageName;
    launch.limits = settings.limits;
    launch.awaitDescendants = true;
    if (launch.program.empty()) {
        build.message = language.name + " is not installed: no " + words->front() + " in PATH";
        return false;
    }
    RunRecord run = runProcess(launch);
    build.seconds = run.wallSeconds;
    std::string message = run.captured + readSmall(launch.standardError);
    if (message.size() > CompilerMessageLimit) message.resize(CompilerMessageLimit);
    build.message = message;
    if (run.ending == RunEnding::NotStarted || run.ending == RunEnding::Stopped) {
        build.message = run.ending == RunEnding::Stopped ? "interrupted" : run.problem;
        return false;
    }
    bool compiled = run.ending == RunEnding::Exited && run.status == 0;
    if (!compiled && run.ending == RunEnding::TimedOut) build.message += "(the compiler ran past its time limit)\n";
    if (!compiled && run.ending == RunEnding::OverMemory) build.message += "(the compiler ran out of memory)\n";
    build.state = compiled ? BuildState::Ready : BuildState::CompileError;
    return writeAll(folder + "/" + MessageName, build.message) &&
           writeAll(folder + "/" + StateName, compiled ? "ready" : "compile error");
}

// A build that is in the cache already; Failed when it is not.
Build cachedBuild(const std::string& folder) {
    Build build;
    std::string state = readSmall(folder + "/" + StateName);
    if (state != "ready" && state != "compile error") return build;
    build.state = state == "ready" ? BuildState::Ready : BuildState::CompileError;
    build.message = readSmall(folder + "/" + MessageName);
    build.cached = true;
    return build;
}

// The build in a fresh folder beside its place, moved there once whole,
// so that a build cut short is never taken for one that finished.
Build freshBuild(const BuildRequest& request, const BuildSettings& settings,
                 const std::vector<std::pair<std::string, std::string>>& files, const std::string& place) {
    std::string temporary = place + ".part-XXXXXX";
    if (mkdtemp(temporary.data()) == nullptr) {
        return failedBuild("cannot create a build folder beside " + place + ": " + errorText(errno));
    }
    Build build;
    std::error_code failed;
    for (const auto& [name, bytes] : files) {
        fs::path target = fs::path(temporary) / name;
        fs::create_directories(target.parent_path(), failed);
        if (!writeAll(target.string(), bytes)) {
            build = failedBuild("cannot write " + target.string() + ": " + errorText(errno));
            removeTree(temporary);
            return build;
        }
    }
    const Language& language = *request.language;
    CommandValues values = valuesIn(temporary, language, files, settings.memoryMiB, true);
    if (language.compile.empty()) {
        build.state = BuildState::Ready;
        writeAll(temporary + "/" + StateName, "ready");
    } else if (!compileIn(temporary, language, values, settings, build)) {
        removeTree(temporary);
        build.state = BuildState::Failed;
        return build;
    }
    // Another batch-judge may have made the same build meanwhile: then its
    // build is taken.
    if (rename(temporary.c_str(), place.c_str()) != 0) removeTree(temporary);
    return build;
}

}  // namespace

Build buildProgram(const BuildRequest& request, const BuildSettings& settings) {
    const Language& language = *request.language;
    if (std::string missing = missingTool(language); !missing.empty()) return failedBuild(missing);
    std::vector<std::pair<std::string, std::string>> files;
    std::string problem;
    if (!readProgram(request, files, problem)) return failedBuild(problem);
    ContentKey key;
    key.add(BuildRecipe);
    for (const std::string* part : {&language.id, &language.compile, &language.run}) key.add(*part);
    for (const auto& [name, bytes] : files) {
        key.add(name);
        key.add(bytes);
    }
    std::error_code failed;
    fs::create_directories(settings.cacheFolder, failed);
    std::string place = settings.cacheFolder + "/" + language.id + "-" + key.text();
    Build build = cachedBuild(place);
    if (build.state == BuildState::Failed) build = freshBuild(request, settings, files, place);
    if (build.state == BuildState::Failed) return build;
    build.folder = place;
    if (build.state == BuildState::Ready) {
        CommandValues values = valuesIn(place, language, files, settings.memoryMiB, false);
        std::optional<std::vector<std::string>> words = commandWords(language.run, values, problem);
        if (!words) return failedBuild("language " + language.id + ": " + problem);
        std::string program = programPath(words->front());
        if (program.empty()) return failedBuild(language.name + " is not installed: no " + words->front() + " in PATH");
        words->front() = program;
        build.run = *words;
    }
    return build;
}

std::vector<Build> buildAll(const std::vector<BuildRequest>& requests, const BuildSettings& settings, unsigned jobs) {
    std::vector<Build> builds(requests.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < requests.size(); i = next++) builds[i] = buildProgram(requests[i], settings);
    };
    std::vector<std::thread> threads;
    unsigned count = std::min<unsigned>(jobs == 0 ? 1 : jobs, static_cast<unsigned>(requests.size()));
    for (unsigned i = 1; i < count; ++i) threads.emplace_back(work);
    work();
    for (std::thread& thread : threads) thread.join();
    return builds;
}

std::string defaultBuildCache() {
    // Read on the main thread, before any worker starts.
    const char* cache = std::getenv("XDG_CACHE_HOME");  // NOLINT(concurrency-mt-unsafe)
    if (cache != nullptr && cache[0] == '/') return std::string(cache) + "/answer-checkers/builds";
    const char* home = std::getenv("HOME");  // NOLINT(concurrency-mt-unsafe)
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.cache/answer-checkers/builds";
    return {};
}

}  // namespace batchjudge
