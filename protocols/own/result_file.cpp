#include "own/result_file.h"

#include <cstring>

#include "checkbase/platform.h"

namespace checkbase {

bool writeResultFile(const char* path, const ResultLine (&lines)[3]) {
    // Room for three labels of up to 32 bytes, three full values and their
    // line ends; a longer label or value is cut so the buffer never overflows.
    constexpr std::size_t MaxLabel = 32;
    char bytes[3 * (MaxLabel + MaxStringLength + 2)];
    std::size_t size = 0;
    auto add = [&](std::string_view text, std::size_t limit) {
        std::size_t length = text.size() < limit ? text.size() : limit;
        std::memcpy(bytes + size, text.data(), length);
        size += length;
    };
    for (const ResultLine& line : lines) {
        add(line.label, MaxLabel);
        add(line.value, MaxStringLength);
        add("\r\n", 2);
    }
    return writeWholeFile(path, {bytes, size});
}

bool writeVerdictLines(const char* path, const ResultLabels& labels, const FinalVerdict& verdict) {
    const ShortString number = decimalText(verdict.code);
    const ResultLine lines[3] = {
        {labels.number, number},
        {labels.description, verdict.description},
        {CheckCommentsLabel, verdict.comment},
    };
    return writeResultFile(path, lines);
}

void writeConsoleVerdict(ConsoleColour colour, std::string_view description, std::string_view comment, bool tone) {
    setConsoleColour(colour);
    writeConsole(description);
    if (tone) soundFailTone();
    setConsoleColour(ConsoleColour::Grey);
    writeConsole(" ");
    writeConsole(comment);
    writeConsole(" ");
}

}  // namespace checkbase
