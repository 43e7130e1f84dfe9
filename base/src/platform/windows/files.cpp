// Files on Windows. A file is opened for reading with every kind of sharing
// (read, write, delete), so that the judging system may keep its own
// handles to it, write it or remove it while the checker reads; it is read
// with ReadFile in large blocks. A descriptor holds the handle's value
// (system_paths.h).
#include <windows.h>

#include <cstring>

#include "checkbase/platform.h"
#include "system_paths.h"

namespace checkbase {

namespace {

wchar_t systemPath[MaxSystemPath];

// A file's size in the 32-bit signed range the checkers count in.
std::int32_t clippedSize(std::uint64_t size) { return size > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(size); }

// The last error as a failure of opening; a call that failed without
// telling why is a fault of the machine.
FileOpening lastOpeningFailure() { return openingFailureOf(static_cast<int>(GetLastError())); }

FileOpening openWide(InputFile& file, const wchar_t* path) {
    // Without FILE_FLAG_BACKUP_SEMANTICS a folder does not open (access
    // denied); a named pipe with no free instance fails at once rather than
    // waiting.
    HANDLE handle = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return lastOpeningFailure();
    return file.take(descriptorOf(handle), true, IdleFifo::ReadsEmpty);
}

}  // namespace

FileOpening openingFailureOf(int errorNumber) {
    switch (static_cast<DWORD>(errorNumber)) {
        case ERROR_FILE_NOT_FOUND:         // no such file
        case ERROR_PATH_NOT_FOUND:         // a folder of the path is not there
        case ERROR_INVALID_DRIVE:          // no such drive
        case ERROR_NOT_READY:              // a drive with no medium
        case ERROR_BAD_NETPATH:            // no such server
        case ERROR_BAD_NET_NAME:           // no such share
        case ERROR_ACCESS_DENIED:          // no permission, or a folder
        case ERROR_DIRECTORY:              // a folder where a file is meant
        case ERROR_INVALID_NAME:           // a name no file can have
        case ERROR_BAD_PATHNAME:           // likewise
        case ERROR_FILENAME_EXCED_RANGE:   // a name too long for any file
        case ERROR_CANT_RESOLVE_FILENAME:  // a loop of symbolic links
        case ERROR_CANT_ACCESS_FILE:       // a link or reparse point that cannot be followed
            return FileOpening::Missing;
        default: return FileOpening::MachineFault;
    }
}

// A pipe opened by name on Windows is a named pipe that has a server (one
// without a free instance does not open), so the rule for a FIFO without a
// writer has nothing to decide here.
FileOpening InputFile::open(const ShortString& name, IdleFifo /*idleFifo*/) {
    if (!systemPathOf(name, systemPath)) return lastOpeningFailure();
    return openWide(*this, systemPath);
}

FileOpening InputFile::openPath(const char* path, IdleFifo /*idleFifo*/) {
    if (!systemPathOf(path, std::strlen(path), CP_UTF8, systemPath)) return lastOpeningFailure();
    return openWide(*this, systemPath);
}

FileOpening InputFile::take(int fd, bool owned, IdleFifo /*idleFifo*/) {
    HANDLE handle = handleOf(fd);
    FileOpening outcome = FileOpening::Opened;
    BY_HANDLE_FILE_INFORMATION information;
    const DWORD type = GetFileType(handle);
    if (type == FILE_TYPE_DISK) {
        if (GetFileInformationByHandle(handle, &information) == 0) {
            outcome = lastOpeningFailure();
        } else if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            outcome = FileOpening::Missing;
        }
    } else if (type == FILE_TYPE_UNKNOWN && GetLastError() != NO_ERROR) {
        outcome = lastOpeningFailure();
    }
    if (outcome != FileOpening::Opened) {
        if (owned) CloseHandle(handle);
        return outcome;
    }
    descriptor = fd;
    next = end = buffer;
    buffer[0] = 0;
    return FileOpening::Opened;
}

void InputFile::close() {
    if (descriptor != -1) CloseHandle(handleOf(descriptor));
    descriptor = -1;
    next = end = buffer;
}

int InputFile::refill() {
    if (descriptor == -1) return EndOfFile;
    ssize_t got = readRetrying(descriptor, buffer, BufferSize);
    if (got < 0) return ReadError;
    if (got == 0) return EndOfFile;
    next = buffer;
    end = buffer + got;
    buffer[got] = 0;
    return *next++;
}

bool fileSizeOf(const ShortString& name, std::int32_t& size) {
    WIN32_FILE_ATTRIBUTE_DATA attributes;
    if (!systemPathOf(name, systemPath) || GetFileAttributesExW(systemPath, GetFileExInfoStandard, &attributes) == 0) {
        return false;
    }
    size = clippedSize((std::uint64_t{attributes.nFileSizeHigh} << 32) | attributes.nFileSizeLow);
    return true;
}

bool InputFile::learnSize(std::int32_t& size) const {
    if (descriptor == -1) return false;
    HANDLE handle = handleOf(descriptor);
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        size = 0;  // a pipe or a device, as on POSIX systems
        return true;
    }
    LARGE_INTEGER length;
    if (GetFileSizeEx(handle, &length) == 0 || length.QuadPart < 0) return false;
    size = clippedSize(static_cast<std::uint64_t>(length.QuadPart));
    return true;
}

bool writeAllTo(int descriptor, std::string_view bytes) {
    HANDLE handle = handleOf(descriptor);
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const DWORD chunk = left > 0x40000000u ? 0x40000000u : static_cast<DWORD>(left);
        DWORD written = 0;
        if (WriteFile(handle, data, chunk, &written, nullptr) == 0 || written == 0) return false;
        data += written;
        left -= written;
    }
    return true;
}

ssize_t readRetrying(int descriptor, void* buffer, std::size_t size) {
    const DWORD chunk = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
    DWORD got = 0;
    if (ReadFile(handleOf(descriptor), buffer, chunk, &got, nullptr) == 0) {
        // The writer of a pipe has gone: the end, as on POSIX systems.
        return GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;
    }
    return static_cast<ssize_t>(got);
}

bool writeWholeFile(const char* path, std::string_view bytes) {
    if (!systemPathOf(path, std::strlen(path), CP_UTF8, systemPath)) return false;
    HANDLE handle = CreateFileW(systemPath, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    bool written = writeAllTo(descriptorOf(handle), bytes);
    if (CloseHandle(handle) == 0) written = false;
    return written;
}

}  // namespace checkbase
