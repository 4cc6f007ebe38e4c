// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// The planting test's check of its own stand-in DLLs, beside which it runs. Built twice: as
// plantimport.exe it imports wtsapi32.dll as a program normally does, so that Windows loads a
// planted one as the program starts; as plantload.exe it loads it later by name, with the search
// order Windows starts a program with. Either way the stand-in must say how it was reached.
#include <windows.h>
#include <wtsapi32.h>

int main()
{
#ifdef TRV3_PLANT_BY_IMPORT
    // Named, so that the linker keeps the import; never called, as the stand-in has nothing.
    volatile auto imported = &WTSRegisterSessionNotification;
    return imported != nullptr ? 0 : 1;
#else
    return LoadLibraryW(L"wtsapi32.dll") != nullptr ? 0 : 1;
#endif
}
