// The one-character look-ahead the streams of both dialects hold: the next
// byte of the file, or EndMarker once the file has ended (a byte 26 in the
// file reads as that end too).
#pragma once

#include <cstdint>

#include "checkbase/char_set.h"
#include "checkbase/platform.h"

namespace checkbase {

// Loads the next byte of the file into `current`, EndMarker at the end of
// the file; false on a read error, which each dialect reports its own way.
inline bool loadLookAhead(InputFile& file, std::uint8_t& current) {
    int byte = file.readByte();
    if (byte >= 0) {
        current = static_cast<std::uint8_t>(byte);
        return true;
    }
    if (byte != InputFile::EndOfFile) return false;
    current = EndMarker;
    file.ended = true;
    return true;
}

}  // namespace checkbase
