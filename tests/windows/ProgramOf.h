// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// Shared by the Windows probe programs: which program a process runs, so that they can pick out
// the windows of NAME.exe among all on the desktop.
#pragma once

#include <iterator>
#include <string>
#include <windows.h>

// The file name, without its folder, of the program that process `pid` runs; empty when the
// process cannot be asked.
inline std::wstring programOf(DWORD pid)
{
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!process) return {};
    wchar_t path[MAX_PATH * 2];
    DWORD size = DWORD(std::size(path));
    const bool found = QueryFullProcessImageNameW(process, 0, path, &size);
    CloseHandle(process);
    if (!found) return {};
    const std::wstring full(path, size);
    const std::size_t slash = full.find_last_of(L"\\/");
    return full.substr(slash == std::wstring::npos ? 0 : slash + 1);
}
