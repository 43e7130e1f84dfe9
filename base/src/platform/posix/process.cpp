#include "checkbase/platform.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

#include <cstring>

namespace checkbase {

void flushConsole();  // console.cpp

namespace {
int savedCount = 0;
char** savedArguments = nullptr;
}  // namespace

namespace {

// Which of the standard descriptors were closed when the program started.
struct ClosedAtStart {
    bool input = false;
    bool output = false;
};

const ClosedAtStart& closedAtStart() {
    static const ClosedAtStart closed = [] {
        ClosedAtStart found;
        for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
            if (fcntl(fd, F_GETFD) >= 0) continue;
            if (fd == STDIN_FILENO) found.input = true;
            if (fd == STDOUT_FILENO) found.output = true;
            // open takes the lowest free number, which is this one.
            int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
            if (opened >= 0 && opened != fd) ::close(opened);
        }
        return found;
    }();
    return closed;
}

}  // namespace

bool openStandardDescriptors() { return closedAtStart().input; }

bool standardOutputWasClosed() { return closedAtStart().output; }

void ignoreWriteSignals() {
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

void recordCommandLine(int argc, char** argv) {
    openStandardDescriptors();
    ignoreWriteSignals();
    savedCount = argc;
    savedArguments = argv;
}

int argumentCount() { return savedCount > 0 ? savedCount - 1 : 0; }

ShortString argument(int i, bool* cut) {
    if (cut != nullptr) *cut = false;
    if (i < 0 || i >= savedCount || savedArguments[i] == nullptr) return {};
    std::size_t length = std::strlen(savedArguments[i]);
    if (cut != nullptr) *cut = length > MaxStringLength;
    return ShortString(std::string_view(savedArguments[i], length));
}

const char* argumentText(int i) { return i < 0 || i >= savedCount ? nullptr : savedArguments[i]; }

void exitProcess(int status) {
    flushConsole();
    _exit(status & 0xFF);
}

}  // namespace checkbase
