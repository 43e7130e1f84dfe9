#include "file_reading.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "checkbase/platform.h"
#include "error_text.h"

namespace adapter {

FileRead readAllFrom(int fd, std::size_t limit, std::string& bytes) {
    bytes.clear();
    char block[65536];
    bool positioned = true;  // pread while the descriptor allows it
    for (;;) {
        ssize_t got = 0;
        if (positioned) {
            do {
                got = pread(fd, block, sizeof block, static_cast<off_t>(bytes.size()));
            } while (got < 0 && errno == EINTR);
            if (got < 0 && errno == ESPIPE) {
                positioned = false;
                continue;
            }
        } else {
            got = checkbase::readRetrying(fd, block, sizeof block);
        }
        if (got == 0) return FileRead::Whole;
        if (got < 0) return FileRead::Failed;
        if (static_cast<std::size_t>(got) > limit - bytes.size()) return FileRead::OverLimit;
        bytes.append(block, static_cast<std::size_t>(got));
    }
}

FileRead readFileAt(const std::string& path, std::size_t limit, std::string& bytes) {
    bytes.clear();
    // A FIFO put in the file's place is read without waiting for a writer.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return FileRead::Failed;
    FileRead read = readAllFrom(fd, limit, bytes);
    int error = errno;
    close(fd);
    errno = error;
    return read;
}

std::string readProblem(FileRead read, const std::string& shownName, std::size_t limit, int error) {
    switch (read) {
        case FileRead::Whole: break;
        case FileRead::OverLimit: return shownName + " is larger than " + std::to_string(limit) + " bytes";
        case FileRead::Failed: return "cannot read " + shownName + ": " + errorText(error);
    }
    return {};
}

std::string readBack(int fd, const std::string& shownName, std::size_t limit, std::optional<std::string>& bytes) {
    bytes.reset();
    std::string content;
    FileRead read = readAllFrom(fd, limit, content);
    if (read != FileRead::Whole) return readProblem(read, shownName, limit, errno);
    if (!content.empty()) bytes = std::move(content);
    return {};
}

std::string readBackAt(const std::string& path, const std::string& shownName, std::size_t limit,
                       std::optional<std::string>& bytes) {
    bytes.reset();
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT ? std::string() : readProblem(FileRead::Failed, shownName, limit, errno);
    std::string problem = readBack(fd, shownName, limit, bytes);
    close(fd);
    return problem;
}

}  // namespace adapter
