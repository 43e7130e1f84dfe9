#include "test_view.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>

#include "checkbase/platform.h"
#include "file_opening.h"
#include "process_run.h"
#include "program_json.h"

namespace batchjudge {

namespace {

// Reads up to limit bytes from the descriptor's place on.
std::string readUpTo(int fd, std::size_t limit) {
    std::string bytes;
    char block[4096];
    while (bytes.size() < limit) {
        std::size_t want = std::min(sizeof block, limit - bytes.size());
        ssize_t got = checkbase::readRetrying(fd, block, want);
        if (got <= 0) break;
        bytes.append(block, static_cast<std::size_t>(got));
    }
    return bytes;
}

// Opens a regular file only: a pipe or a device named as an output is not
// waited on.
int openRegular(const std::string& path, FileGlimpse& glimpse) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return -1;
    }
    glimpse.read = true;
    glimpse.size = static_cast<std::uint64_t>(info.st_size);
    return fd;
}

}  // namespace

FileGlimpse headOf(const std::string& path, std::size_t limit) {
    FileGlimpse glimpse;
    int fd = openRegular(path, glimpse);
    if (fd < 0) return glimpse;
    glimpse.bytes = readUpTo(fd, limit);
    close(fd);
    return glimpse;
}

FileGlimpse tailOf(const std::string& path, std::size_t limit) {
    FileGlimpse glimpse;
    int fd = openRegular(path, glimpse);
    if (fd < 0) return glimpse;
    std::uint64_t from = glimpse.size > limit ? glimpse.size - limit : 0;
    if (lseek(fd, static_cast<off_t>(from), SEEK_SET) >= 0) glimpse.bytes = readUpTo(fd, limit);
    close(fd);
    return glimpse;
}

bool claimDescribing(bool accepted) {
    static std::atomic<std::size_t> rejected{0};
    static std::atomic<std::size_t> acceptedCount{0};
    std::atomic<std::size_t>& count = accepted ? acceptedCount : rejected;
    return count.fetch_add(1) < (accepted ? ShownAcceptedTests : ShownRejectedTests);
}

void describeRun(const std::string& describer, const std::vector<std::string>& arguments, double seconds,
                 TestView& view) {
    ProcessLaunch launch;
    openFilesSafely(launch);
    launch.program = describer;
    launch.arguments = arguments;
    // A byte more than the limit tells an output over it from one at it.
    launch.captureLimit = DescriptionLimit + 1;
    launch.limits.cpuSeconds = seconds;
    launch.limits.wallSeconds = seconds;
    RunRecord child = runProcess(launch);
    if (child.ending == RunEnding::Exited && child.status == 0) {
        view.descriptionFault =
            child.captured.empty() ? "wrote nothing" : programJsonFault(child.captured, DescriptionLimit);
        if (view.descriptionFault.empty()) view.description = std::move(child.captured);
    } else if (child.ending == RunEnding::NotStarted) {
        view.describeProblem = child.problem;
    } else {
        view.describeProblem = "the describing build did not end normally";
    }
}

std::string undescribedReason(const TestView& view) {
    if (!view.descriptionFault.empty()) return "it " + view.descriptionFault;
    return view.describeProblem;
}

}  // namespace batchjudge
