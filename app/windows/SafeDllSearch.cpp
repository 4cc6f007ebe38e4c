// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// The program's entry point on Windows, ahead of the C runtime's. Windows looks for a DLL that is
// not one of its KnownDLLs in the program's own folder first: one planted there, beside a
// trv3.exe unpacked into Downloads, would run inside the program. The executable imports only
// KnownDLLs and delay-loads the rest (app/windows/CMakeLists.txt), and before anything else runs,
// static constructors and Qt included, every later load is restricted to System32.
#include <windows.h>

extern "C" int WinMainCRTStartup();

// Runs before the C runtime has set up the stack protector's guard: nothing here to protect.
extern "C" __attribute__((no_stack_protector)) int trv3WindowsEntry()
{
    // Every Windows that runs TRV3 (10 and 11) has it; where it fails nothing goes on, rather
    // than run with the program's folder searched.
    if (!SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32)) return int(GetLastError());
    return WinMainCRTStartup();
}
