#include "cp866_text.h"

#include "checkbase/cp866.h"

namespace adapter {

std::string utf8FromCp866(std::string_view cp866Bytes) {
    std::string text;
    text.reserve(cp866Bytes.size() * 3);
    for (char byte : cp866Bytes) {
        // Every CP866 character lies below U+10000, so three bytes suffice.
        const char32_t codePoint = checkbase::Cp866CodePoints[static_cast<unsigned char>(byte)];
        if (codePoint < 0x80) {
            text += static_cast<char>(codePoint);
        } else if (codePoint < 0x800) {
            text += static_cast<char>(0xC0 | (codePoint >> 6));
            text += static_cast<char>(0x80 | (codePoint & 0x3F));
        } else {
            text += static_cast<char>(0xE0 | (codePoint >> 12));
            text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (codePoint & 0x3F));
        }
    }
    return text;
}

}  // namespace adapter
