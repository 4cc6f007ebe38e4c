// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// The least Windows program with a window: one window of the same client size as the program's,
// filled with one colour by the system's own calls, ended at its first frame with the same
// report as the two Qt programs (FirstFrameEnd.h). Under Wine its start-up is what any program
// that shows a window pays to Wine, not to Qt: the floor that the benchmark takes off both.
// With "--resident" the window stays hidden and the program waits until it is ended: it keeps
// Wine's desktop process running between the measured runs, as a Windows session keeps its shell.
#include "FirstFrameEnd.h"

#include <cstring>
#include <windows.h>

namespace {

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        FillRect(dc, &paint.rcPaint, GetSysColorBrush(COLOR_BTNFACE));
        EndPaint(window, &paint);
        // Reported from the message loop after the paint, as the probe reports the Qt programs.
        PostMessageW(window, WM_APP, 0, 0);
        return 0;
    }
    case WM_APP: FirstFrameEnd::report();
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show)
{
    const bool resident = std::strcmp(commandLine, "--resident") == 0;
    FirstFrameEnd::installed();
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = L"FirstFrame";
    if (!RegisterClassW(&windowClass)) return 1;
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame{0, 0, 392, 235};
    AdjustWindowRect(&frame, style, FALSE);
    HWND window = CreateWindowExW(0, L"FirstFrame", L"First frame", style, CW_USEDEFAULT,
                                  CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top,
                                  nullptr, nullptr, instance, nullptr);
    if (!window) return 1;
    if (!resident) ShowWindow(window, show);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
