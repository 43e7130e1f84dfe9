#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "checkbase/platform.h"

namespace checkbase {

namespace {

// A NUL-terminated copy of a name for the system calls. A name holding a
// NUL byte cannot name a file; it is cut there and then fails to open as
// whatever the shorter name is, which is never the longer one.
struct PathText {
    char text[MaxStringLength + 1];
    explicit PathText(const ShortString& name) {
        std::memcpy(text, name.bytes, name.size());
        text[name.size()] = '\0';
    }
};

// A file's size in the 32-bit signed range the checkers count in.
std::int32_t clippedSize(const struct stat& status) {
    return status.st_size > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(status.st_size);
}

}  // namespace

FileOpening openingFailureOf(int errorNumber) {
    switch (errorNumber) {
        case ENOENT:        // no such file
        case ENOTDIR:       // a part of the path is not a folder
        case EISDIR:        // a folder
        case ELOOP:         // a loop of symbolic links
        case EACCES:        // no permission
        case EPERM:         // not permitted
        case ENAMETOOLONG:  // a name no file can have
        case ENXIO:         // a socket, or a device that is not there
            return FileOpening::Missing;
        default: return FileOpening::MachineFault;
    }
}

FileOpening InputFile::open(const ShortString& name, IdleFifo idleFifo) {
    PathText path(name);
    return openPath(path.text, idleFifo);
}

FileOpening InputFile::openPath(const char* path, IdleFifo idleFifo) {
    int fd;
    do {
        // Without waiting for a writer, so that a FIFO cannot hang the run.
        fd = openLongPath(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return openingFailureOf(errno);
    return take(fd, true, idleFifo);
}

// A file opened here without waiting reads as usual again (blocking). A
// FIFO under the Missing rule is read once before that, still without
// waiting: no bytes at all means that nobody writes to it (a FIFO with a
// writer has bytes or would block, EAGAIN), and the bytes it gives are kept
// as the first block. Regular files take no system call more than this.
FileOpening InputFile::settleOpened(int fd, bool fifo, IdleFifo idleFifo) {
    if (fifo && idleFifo == IdleFifo::Missing) {
        ssize_t got = readRetrying(fd, buffer, BufferSize);
        if (got == 0) return FileOpening::Missing;
        if (got > 0) {
            end = buffer + got;
            buffer[got] = 0;
        } else if (errno != EAGAIN) {
            return openingFailureOf(errno);
        }
    }
    int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return openingFailureOf(errno);
    return FileOpening::Opened;
}

FileOpening InputFile::take(int fd, bool owned, IdleFifo idleFifo) {
    next = end = buffer;
    buffer[0] = 0;
    struct stat status;
    FileOpening outcome = FileOpening::Opened;
    if (fstat(fd, &status) != 0) {
        outcome = openingFailureOf(errno);
    } else if (S_ISDIR(status.st_mode)) {
        outcome = FileOpening::Missing;
    } else if (owned) {
        outcome = settleOpened(fd, S_ISFIFO(status.st_mode), idleFifo);
    }
    if (outcome != FileOpening::Opened) {
        if (owned) ::close(fd);
        next = end = buffer;
        buffer[0] = 0;
        return outcome;
    }
    descriptor = fd;
    return FileOpening::Opened;
}

void InputFile::close() {
    if (descriptor >= 0) ::close(descriptor);
    descriptor = -1;
    next = end = buffer;
}

int InputFile::refill() {
    if (descriptor < 0) return EndOfFile;
    ssize_t got = readRetrying(descriptor, buffer, BufferSize);
    if (got < 0) return ReadError;
    if (got == 0) return EndOfFile;
    next = buffer;
    end = buffer + got;
    buffer[got] = 0;
    return *next++;
}

bool fileSizeOf(const ShortString& name, std::int32_t& size) {
    PathText path(name);
    struct stat status;
    if (stat(path.text, &status) != 0) return false;
    size = clippedSize(status);
    return true;
}

bool InputFile::learnSize(std::int32_t& size) const {
    struct stat status;
    if (descriptor < 0 || fstat(descriptor, &status) != 0) return false;
    size = clippedSize(status);
    return true;
}

bool writeAllTo(int descriptor, std::string_view bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t written = ::write(descriptor, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

ssize_t readRetrying(int descriptor, void* buffer, std::size_t size) {
    ssize_t got;
    do {
        got = ::read(descriptor, buffer, size);
    } while (got < 0 && errno == EINTR);
    return got;
}

bool writeWholeFile(const char* path, std::string_view bytes) {
    int fd;
    do {
        fd = openLongPath(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;
    bool written = writeAllTo(fd, bytes);
    if (::close(fd) != 0) written = false;
    return written;
}

}  // namespace checkbase
