// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// A stand-in for a help viewer, for the end-to-end tests under Wine: it writes the command line it
// was started with, as UTF-8, to the file that TRV3_HELP_RECORD names, and ends. Built twice,
// with two version stamps: as a viewer of its own, and as the placeholder that Windows 10 and 11
// keep where the old help viewer was.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    wchar_t record[MAX_PATH * 2];
    const DWORD length = GetEnvironmentVariableW(L"TRV3_HELP_RECORD", record, MAX_PATH * 2);
    if (length == 0 || length >= MAX_PATH * 2) return 1;
    const wchar_t* line = GetCommandLineW();
    const int size = WideCharToMultiByte(CP_UTF8, 0, line, -1, nullptr, 0, nullptr, nullptr);
    char* text = static_cast<char*>(HeapAlloc(GetProcessHeap(), 0, DWORD(size)));
    if (!text) return 1;
    WideCharToMultiByte(CP_UTF8, 0, line, -1, text, size, nullptr, nullptr);
    HANDLE file = CreateFileW(record, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    const bool ok = WriteFile(file, text, DWORD(size - 1), &written, nullptr);
    CloseHandle(file);
    return ok ? 0 : 1;
}
