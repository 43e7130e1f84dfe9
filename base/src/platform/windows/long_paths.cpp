// Paths of any length for the system's file calls, and a stream from what a
// judging system's front end gives: such a path or a descriptor (a handle)
// that is already open.
//
// A path is made absolute with GetFullPathNameW, which resolves "." and ".."
// and turns "/" into "\" as every Windows program's path is read. When the
// result is shorter than MAX_PATH it is used as it is; a longer one gets the
// \\?\ prefix (\\?\UNC\server\share\... for a share), which lifts the limit
// and is passed to the file system unchanged. A device path (\\.\...) and a
// path already in the \\?\ form are used as they are.
#include <windows.h>

#include <cstring>
#include <cwchar>

#include "checkbase/front_end.h"
#include "checkbase/platform.h"
#include "system_paths.h"

namespace checkbase {

namespace {

wchar_t named[MaxSystemPath];

bool startsWith(const wchar_t* text, const wchar_t* prefix) {
    return std::wcsncmp(text, prefix, std::wcslen(prefix)) == 0;
}

bool longFormOf(const wchar_t* name, wchar_t* path) {
    if (name[0] == L'\0') {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    // Room before the full path for the longest prefix, \\?\UNC\ less the
    // two backslashes it replaces.
    constexpr std::size_t Room = 6;
    wchar_t* full = path + Room;
    const DWORD capacity = static_cast<DWORD>(MaxSystemPath - Room);
    const DWORD length = GetFullPathNameW(name, capacity, full, nullptr);
    if (length == 0) return false;
    if (length >= capacity) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return false;
    }
    const wchar_t* prefix = L"";
    std::size_t skipped = 0;
    if (length >= MAX_PATH && !startsWith(full, L"\\\\?\\") && !startsWith(full, L"\\\\.\\")) {
        if (startsWith(full, L"\\\\")) {
            prefix = L"\\\\?\\UNC\\";
            skipped = 2;
        } else {
            prefix = L"\\\\?\\";
        }
    }
    const std::size_t prefixLength = std::wcslen(prefix);
    std::memmove(path + prefixLength, full + skipped, (length - skipped + 1) * sizeof(wchar_t));
    std::memcpy(path, prefix, prefixLength * sizeof(wchar_t));
    return true;
}

}  // namespace

bool systemPathOf(const char* name, std::size_t size, unsigned codePage, wchar_t* path) {
    if (size >= MaxSystemPath / 2) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return false;
    }
    int units = 0;
    if (size > 0) {
        units =
            MultiByteToWideChar(codePage, 0, name, static_cast<int>(size), named, static_cast<int>(MaxSystemPath - 1));
        if (units == 0) return false;
    }
    named[units] = L'\0';
    // A NUL inside the name ends it, as a C string would; such a name is
    // then the shorter one, never the longer.
    return longFormOf(named, path);
}

bool systemPathOf(const ShortString& name, wchar_t* path) {
    const wchar_t* wide = widePathOfArgument(name);
    if (wide != nullptr) return longFormOf(wide, path);
    return systemPathOf(name.bytes, name.size(), CP_OEMCP, path);
}

FileOpening InputFile::open(const StreamSource& source, IdleFifo idleFifo) {
    return source.path != nullptr ? openPath(source.path, idleFifo) : take(source.descriptor, false, idleFifo);
}

}  // namespace checkbase
