#include "file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "checkbase/platform.h"
#include "messages.h"

namespace batchjudge {

bool writeFileBytes(const std::string& path, std::string_view bytes) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool written = checkbase::writeAllTo(fd, bytes);
    int error = errno;
    if (close(fd) != 0 && written) return false;
    errno = error;
    return written;
}

std::string lastLineOf(const std::string& path, std::size_t limit) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return {};
    struct stat info {};
    // The tail of a regular file, where a long error output ends.
    std::size_t tail = 4 * limit;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<std::uint64_t>(info.st_size) > tail) {
        lseek(fd, static_cast<off_t>(static_cast<std::uint64_t>(info.st_size) - tail), SEEK_SET);
    }
    std::string bytes;
    char block[16384];
    while (bytes.size() < tail) {
        ssize_t got = checkbase::readRetrying(fd, block, sizeof block);
        if (got <= 0) break;
        std::size_t take = std::min(static_cast<std::size_t>(got), tail - bytes.size());
        bytes.append(block, take);
    }
    close(fd);
    std::string line = checkbase::lastLine(bytes);
    return line.size() > limit ? line.substr(line.size() - limit) : line;
}

}  // namespace batchjudge
