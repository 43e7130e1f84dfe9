// What InputFile does alike on every system, over the platform's
// readRetrying; opening and closing are each platform's own
// (src/platform/*/files.cpp).
#include "checkbase/platform.h"

namespace checkbase {

int InputFile::refill() {
    if (descriptor == -1) return EndOfFile;  // closed, or never opened
    ssize_t got = readRetrying(descriptor, buffer, BufferSize);
    if (got < 0) return ReadError;
    if (got == 0) return EndOfFile;
    next = buffer;
    end = buffer + got;
    buffer[got] = 0;
    return *next++;
}

}  // namespace checkbase
