#include "checkbase/result_file.h"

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

}  // namespace checkbase
