#include "checkbase/judge_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "checkbase/cp866.h"
#include "checkbase/library_texts.h"
#include "checkbase/platform.h"

namespace checkbase {

int createFreshFile(int folder, const char* name, unsigned mode) {
    if (unlinkat(folder, name, 0) != 0 && errno != ENOENT) return -1;
    int fd;
    do {
        fd = openat(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode));
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool writeFreshFile(int folder, const char* name, std::string_view bytes) {
    int fd = createFreshFile(folder, name, 0666);
    if (fd < 0) return false;
    bool written = writeAllTo(fd, bytes);
    if (::close(fd) != 0) written = false;
    return written;
}

std::string utf8Line(std::string_view cp866Text) {
    std::string line;
    line.reserve(cp866Text.size() * 3);
    for (char c : cp866Text) {
        const auto byte = static_cast<std::uint8_t>(c);
        const char32_t codePoint = Cp866CodePoints[byte];
        if (codePoint < 0x20) {
            line += ' ';
        } else if (codePoint >= 0x7F && codePoint <= 0xBF) {
            line += '?';
        } else {
            char bytes[3];
            line.append(bytes, utf8OfCp866(byte, bytes));
        }
    }
    return line;
}

std::string verdictMessage(std::string_view description, std::string_view comment, VerdictLayout layout) {
    std::string message = utf8Line(description);
    if (!comment.empty()) message += (layout == VerdictLayout::TwoLines ? '\n' : ' ') + utf8Line(comment);
    message += '\n';
    return message;
}

std::string verdictLine(const FinalVerdict& verdict) {
    std::string line = verdictMessage(verdict.description, verdict.comment, VerdictLayout::OneLine);
    line.pop_back();
    return line;
}

StreamSource pathSource(int argumentIndex) {
    StreamSource source;
    source.path = argumentText(argumentIndex);
    source.name = argument(argumentIndex);
    return source;
}

ShortString usageText(std::string_view synopsis) {
    const char* path = argumentText(0);
    const char* slash = path != nullptr ? std::strrchr(path, '/') : nullptr;
    const ShortString program(slash != nullptr ? slash + 1 : path != nullptr ? path : "");
    return texts().judgeUsageHead + program + synopsis;
}

}  // namespace checkbase
