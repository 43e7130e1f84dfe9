#include "feedback_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace adapter {

namespace {

std::string problemWith(const char* action, const std::string& path, int error) {
    return std::string("cannot ") + action + " " + path + ": " + std::strerror(error);
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

int createFile(const std::string& path) {
    return open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

// Closes the file written; a failing close may mean lost bytes.
std::string finishWriting(int fd, const std::string& path, bool written) {
    int error = written ? 0 : errno;
    if (close(fd) != 0 && error == 0) error = errno;
    return error == 0 ? std::string() : problemWith("write", path, error);
}

}  // namespace

std::string copyStandardInput(const std::string& path) {
    int fd = createFile(path);
    if (fd < 0) return problemWith("create", path, errno);
    char block[65536];
    for (;;) {
        ssize_t got = read(STDIN_FILENO, block, sizeof block);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            int error = errno;
            close(fd);
            return std::string("cannot read standard input: ") + std::strerror(error);
        }
        if (!writeAll(fd, block, static_cast<std::size_t>(got))) return finishWriting(fd, path, false);
    }
    return finishWriting(fd, path, true);
}

std::string writeTextFile(const std::string& path, const std::string& text) {
    int fd = createFile(path);
    if (fd < 0) return problemWith("create", path, errno);
    return finishWriting(fd, path, writeAll(fd, text.data(), text.size()));
}

std::string removeIfPresent(const std::string& path) {
    if (unlink(path.c_str()) != 0 && errno != ENOENT) return problemWith("remove", path, errno);
    return {};
}

std::string readIfPresent(const std::string& path, std::optional<std::string>& bytes) {
    bytes.reset();
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? std::string() : problemWith("open", path, errno);
    std::string content;
    char block[65536];
    for (;;) {
        ssize_t got = read(fd, block, sizeof block);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            int error = errno;
            close(fd);
            return problemWith("read", path, error);
        }
        content.append(block, static_cast<std::size_t>(got));
    }
    close(fd);
    bytes = std::move(content);
    return {};
}

}  // namespace adapter
