/* hold_file FILE PROGRAM [ARGUMENTS...]: opens FILE for reading with share
 * mode 0, so that no other handle to it may be opened while it is held, then
 * runs PROGRAM with the ARGUMENTS (each put in double quotes; none may hold
 * one) on the same standard handles, and ends with its exit code. 125 when
 * FILE cannot be held or PROGRAM cannot be started.
 *
 * A helper of the tests of the Windows build, built for Windows only. */
#include <stdio.h>
#include <wchar.h>
#include <windows.h>

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        fputs("usage: hold_file FILE PROGRAM [ARGUMENTS...]\n", stderr);
        return 125;
    }
    HANDLE held = CreateFileW(argv[1], GENERIC_READ, 0, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (held == INVALID_HANDLE_VALUE) {
        fprintf(stderr, "hold_file: cannot open the file to hold (error %lu)\n", GetLastError());
        return 125;
    }

    size_t length = 1;
    for (int i = 2; i < argc; ++i) length += wcslen(argv[i]) + 3;
    wchar_t* line = (wchar_t*)HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, length * sizeof(wchar_t));
    if (line == NULL) return 125;
    for (int i = 2; i < argc; ++i) {
        if (i > 2) wcscat(line, L" ");
        wcscat(line, L"\"");
        wcscat(line, argv[i]);
        wcscat(line, L"\"");
    }

    STARTUPINFOW startup;
    ZeroMemory(&startup, sizeof startup);
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION child;
    if (!CreateProcessW(argv[2], line, NULL, NULL, TRUE, 0, NULL, NULL, &startup, &child)) {
        fprintf(stderr, "hold_file: cannot start the program (error %lu)\n", GetLastError());
        return 125;
    }
    WaitForSingleObject(child.hProcess, INFINITE);
    DWORD code = 125;
    GetExitCodeProcess(child.hProcess, &code);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    CloseHandle(held);
    return (int)code;
}
