// The command line as Windows gives it: one UTF-16 string (GetCommandLineW),
// split by the C runtime's rules (CommandLineWords). Each argument is kept
// three ways: as UTF-16 to open files with, as UTF-8 for argumentText, and
// in the OEM code page (the console's, CP866 on a Russian system), cut at
// 255 bytes, as the name argument() gives and comments show.
#include <windows.h>

#include <cstring>
#include <cwchar>

#include "checkbase/command_line_words.h"
#include "checkbase/platform.h"
#include "system_paths.h"

namespace checkbase {

void flushConsole();  // console.cpp

namespace {

// A command line is at most 32767 units long; a longer one is read only
// that far.
constexpr std::size_t MaxLine = 32767;
// Every argument but the first takes at least two units of the line (itself
// and a blank before it).
constexpr std::size_t MaxArguments = MaxLine / 2 + 2;

struct Argument {
    const wchar_t* wide;  // NUL-terminated
    const char* utf8;     // NUL-terminated
    ShortString oem;
    bool cut;
};

Argument arguments[MaxArguments];
int savedCount = 0;
// The words, each followed by a NUL: never more units than the line has
// plus one NUL per word.
wchar_t wideWords[MaxLine + MaxArguments + 1];
// UTF-8 takes at most three bytes for a UTF-16 unit.
char utf8Words[3 * MaxLine + MaxArguments + 1];
char16_t word[MaxLine + 1];

// The text of a UTF-16 string in a code page into `out`; the count of bytes
// written (0 when nothing converts).
int encode(unsigned codePage, const wchar_t* text, int units, char* out, int room) {
    if (units == 0) return 0;
    int written = WideCharToMultiByte(codePage, 0, text, units, out, room, nullptr, nullptr);
    return written > 0 ? written : 0;
}

void readCommandLine() {
    const wchar_t* line = GetCommandLineW();
    std::size_t lineLength = line != nullptr ? std::wcslen(line) : 0;
    if (lineLength > MaxLine) lineLength = MaxLine;
    static_assert(sizeof(wchar_t) == sizeof(char16_t));
    CommandLineWords words{std::u16string_view(reinterpret_cast<const char16_t*>(line), lineLength)};
    std::size_t wideUsed = 0;
    std::size_t utf8Used = 0;
    std::size_t length = 0;
    while (savedCount < static_cast<int>(MaxArguments) && nextCommandLineWord(words, word, length)) {
        Argument& argument = arguments[savedCount++];
        wchar_t* wide = wideWords + wideUsed;
        std::memcpy(wide, word, length * sizeof(wchar_t));
        wide[length] = L'\0';
        wideUsed += length + 1;
        argument.wide = wide;

        const int units = static_cast<int>(length);
        char* utf8 = utf8Words + utf8Used;
        const int room = static_cast<int>(sizeof utf8Words - utf8Used - 1);
        const int utf8Length = encode(CP_UTF8, wide, units, utf8, room);
        utf8[utf8Length] = '\0';
        utf8Used += static_cast<std::size_t>(utf8Length) + 1;
        argument.utf8 = utf8;

        // An OEM code page takes at most two bytes for a UTF-16 unit.
        static char oem[2 * MaxLine];
        const int oemLength = encode(CP_OEMCP, wide, units, oem, sizeof oem);
        argument.cut = oemLength > static_cast<int>(MaxStringLength);
        argument.oem = ShortString(std::string_view(oem, static_cast<std::size_t>(oemLength)));  // cut at 255
    }
}

}  // namespace

bool openStandardDescriptors() {
    // Windows never gives a file it opens the place of a missing standard
    // handle, so there is nothing to reopen; only the answer is kept.
    static const bool inputWasClosed = [] {
        HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
        return input == nullptr || input == INVALID_HANDLE_VALUE;
    }();
    return inputWasClosed;
}

bool standardOutputWasClosed() {
    static const bool outputWasClosed = [] {
        HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
        return output == nullptr || output == INVALID_HANDLE_VALUE;
    }();
    return outputWasClosed;
}

// Windows has no signal for a broken pipe or a file-size limit: a write
// there simply fails.
void ignoreWriteSignals() {}

void recordCommandLine(int /*argc*/, char** /*argv*/) {
    openStandardDescriptors();
    ignoreWriteSignals();
    readCommandLine();
}

int argumentCount() { return savedCount > 0 ? savedCount - 1 : 0; }

ShortString argument(int i, bool* cut) {
    if (cut != nullptr) *cut = false;
    if (i < 0 || i >= savedCount) return {};
    if (cut != nullptr) *cut = arguments[i].cut;
    return arguments[i].oem;
}

const char* argumentText(int i) { return i < 0 || i >= savedCount ? nullptr : arguments[i].utf8; }

const wchar_t* widePathOfArgument(const ShortString& name) {
    const wchar_t* found = nullptr;
    for (int i = 1; i < savedCount; ++i) {
        if (arguments[i].cut || !(arguments[i].oem == name)) continue;
        // Two paths that the OEM code page writes alike (their other
        // letters become '?') cannot be told apart by the name.
        if (found != nullptr && std::wcscmp(found, arguments[i].wide) != 0) return nullptr;
        found = arguments[i].wide;
    }
    return found;
}

void exitProcess(int status) {
    flushConsole();
    ExitProcess(static_cast<UINT>(status) & 0xFFu);
}

}  // namespace checkbase
