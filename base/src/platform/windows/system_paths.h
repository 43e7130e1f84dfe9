// What the Windows files of the platform layer share: the conversions
// between the texts the library holds (CP866 or OEM bytes, UTF-8) and the
// UTF-16 paths the system takes, the long-path form, and descriptors that
// hold handles.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "checkbase/short_string.h"

namespace checkbase {

// The longest path the system takes in the \\?\ form, in UTF-16 units,
// with room for the prefix and the terminating NUL.
inline constexpr std::size_t MaxSystemPath = 32768 + 8;

// On Windows a descriptor holds a handle's value: a kernel handle always
// fits in 32 bits (it is safe to truncate and to sign-extend), and
// INVALID_HANDLE_VALUE is -1, the descriptor of no file.
inline HANDLE handleOf(int descriptor) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): a handle is a value, not an address
    return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(descriptor));
}
inline int descriptorOf(HANDLE handle) { return static_cast<int>(reinterpret_cast<std::intptr_t>(handle)); }

// The argument the command line gave as UTF-16, when `name` is one of the
// arguments as argument() returns it (so that a letter the OEM code page
// lacks still opens); nullptr otherwise, and when two different arguments
// have that name. process.cpp.
const wchar_t* widePathOfArgument(const ShortString& name);

// A path for CreateFileW and its kin: `name` read as `codePage` (CP_UTF8,
// CP_OEMCP) or taken whole from the command line, made absolute, and in the
// \\?\ form (\\?\UNC\ for a share) when it is too long for the plain form.
// Writes into `path` (MaxSystemPath units); false, with the last error set,
// when the name cannot be a path.
bool systemPathOf(const char* name, std::size_t size, unsigned codePage, wchar_t* path);
bool systemPathOf(const ShortString& name, wchar_t* path);

}  // namespace checkbase
