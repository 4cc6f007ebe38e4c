// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// The first frame on Windows (and under Wine): the probe is linked into benchmark builds of the
// programs, and the least Win32 window (win32_firstframe.cpp) calls the same report itself.
// Windows hands a program no file descriptor of its starter's, so the report goes to the file
// named in FIRSTFRAME_REPORT (standard output without it): one line of
//   frame created user kernel peak_working_set cycles
// frame and created are the system clock at the first frame and at the process's creation, as
// FILETIMEs (100 ns since 1601, UTC); user and kernel, the process's CPU time to the frame in
// 100 ns; peak_working_set, bytes; cycles, the process's CPU cycles where the system counts them
// (0 where it does not).
#include "FirstFrameEnd.h"

#include <windows.h>
// After windows.h, which it needs.
#include <cstdio>
#include <psapi.h>
#include <string>

namespace {

unsigned long long value(const FILETIME& time)
{
    return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// Hands what has been painted to the display and waits until it holds it. GDI may batch calls;
// Wine keeps a window's pixels in its own memory and copies them to the X server whenever the
// thread looks for messages and finds none (Qt's event loop has mostly done so by now; a wait of
// no time makes sure); reading a pixel of the screen then waits for the server's answer, which
// comes after the copy. On Windows the read is one more call to the display driver.
void waitForDisplay()
{
    GdiFlush();
    MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, 0);
    if (HDC screen = GetDC(nullptr)) {
        GetPixel(screen, 0, 0);
        ReleaseDC(nullptr, screen);
    }
}

bool write(const std::string& line)
{
    wchar_t path[MAX_PATH * 2];
    const DWORD length = GetEnvironmentVariableW(L"FIRSTFRAME_REPORT", path, MAX_PATH * 2);
    HANDLE out = length > 0 && length < MAX_PATH * 2
                     ? CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, nullptr)
                     : GetStdHandle(STD_OUTPUT_HANDLE);
    if (out == INVALID_HANDLE_VALUE || out == nullptr) return false;
    DWORD written = 0;
    const bool whole = WriteFile(out, line.data(), DWORD(line.size()), &written, nullptr) &&
                       written == line.size();
    if (length > 0) CloseHandle(out);
    return whole;
}

}  // namespace

void FirstFrameEnd::installed() {}

void FirstFrameEnd::report()
{
    waitForDisplay();
    FILETIME frame;
    GetSystemTimePreciseAsFileTime(&frame);
    FILETIME created{}, exited{}, kernel{}, user{};
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
    ULONG64 cycles = 0;
    if (!QueryProcessCycleTime(GetCurrentProcess(), &cycles)) cycles = 0;
    char line[160];
    std::snprintf(line, sizeof line, "%llu %llu %llu %llu %llu %llu\n", value(frame),
                  value(created), value(user), value(kernel),
                  static_cast<unsigned long long>(memory.PeakWorkingSetSize),
                  static_cast<unsigned long long>(cycles));
    const bool written = write(line);
    // At once, as _exit(): no handler of the program's runs.
    TerminateProcess(GetCurrentProcess(), written ? 0 : 1);
    ExitProcess(1);  // not reached
}
