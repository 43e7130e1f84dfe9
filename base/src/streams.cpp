#include "checkbase/streams.h"

#include "checkbase/reading_place.h"

namespace checkbase {

FileOpening openNamed(const ShortString& name, StreamRole role, InputFile& file) {
    return file.open(name, idleFifoOf(role));
}

FileOpening openArgument(int index, StreamRole role, ShortString& name, InputFile& file) {
    bool cut = false;
    name = argument(index, &cut);
    // Opened by the argument as the system gave it, not by the name: on
    // Windows the name is in the OEM code page, which may lack some of the
    // path's letters.
    return cut ? FileOpening::Missing : file.openPath(argumentText(index), idleFifoOf(role));
}

FileOpening openSource(const StreamSource& source, StreamRole role, InputFile& file) {
    FileOpening outcome = file.open(source, idleFifoOf(role));
    if (source.path == nullptr && outcome == FileOpening::Missing) return FileOpening::MachineFault;
    return outcome;
}

}  // namespace checkbase

namespace checkbase {

constinit OutputPlaceListener outputPlaceListener = nullptr;

}  // namespace checkbase
