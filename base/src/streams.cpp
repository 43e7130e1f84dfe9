#include "checkbase/streams.h"

namespace checkbase {

FileOpening openNamed(const ShortString& name, StreamRole role, InputFile& file) {
    return file.open(name, idleFifoOf(role));
}

FileOpening openArgument(int index, StreamRole role, ShortString& name, InputFile& file) {
    name = argument(index);
    // Opened by the argument whole, as the system gave it, not by the name:
    // the name is cut at 255 bytes, and on Windows it is in the OEM code
    // page, which may lack some of the path's letters.
    return file.openPath(argumentText(index), idleFifoOf(role));
}

FileOpening openSource(const StreamSource& source, StreamRole role, InputFile& file) {
    FileOpening outcome = file.open(source, idleFifoOf(role));
    if (source.path == nullptr && outcome == FileOpening::Missing) return FileOpening::MachineFault;
    return outcome;
}

}  // namespace checkbase
