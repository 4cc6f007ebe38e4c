// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// A stand-in for a DLL that someone planted beside a program: built once under each name the
// planting test puts beside trv3.exe. It does nothing but say, when Windows runs its DllMain, how
// it was reached, as one line "<name> <how>" appended to the file that TRV3_PLANT_LOG names:
//   import  loaded as the program's own import, when the process started
//   system  loaded when the process started, but not imported by the program: an import of one
//           of the system's own DLLs (under Wine, its user32 imports version.dll; Windows' does not)
//   loaded  loaded later, by LoadLibrary: the program's delay-load or anyone else's call
#include <windows.h>

#include <cwchar>

namespace {

// Whether the program's own import table names `dll`.
bool programImports(const char* dll)
{
    const auto* base = reinterpret_cast<const BYTE*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0) return false;
    for (auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         entry->Name != 0; ++entry)
        if (lstrcmpiA(reinterpret_cast<const char*>(base + entry->Name), dll) == 0) return true;
    return false;
}

void tell(HINSTANCE self, bool atStart)
{
    wchar_t log[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"TRV3_PLANT_LOG", log, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return;
    wchar_t path[MAX_PATH];
    const DWORD pathLength = GetModuleFileNameW(self, path, MAX_PATH);
    if (pathLength == 0 || pathLength >= MAX_PATH) return;
    const wchar_t* file = path;
    for (const wchar_t* at = path; *at; ++at)
        if (*at == L'\\' || *at == L'/') file = at + 1;
    char name[MAX_PATH];
    int n = 0;
    for (; file[n] && n < MAX_PATH - 1; ++n)
        name[n] = char(file[n] >= L'A' && file[n] <= L'Z' ? file[n] - L'A' + L'a' : file[n]);
    name[n] = '\0';
    const char* how = !atStart ? "loaded" : programImports(name) ? "import" : "system";
    if (n > 4 && lstrcmpiA(name + n - 4, ".dll") == 0) name[n - 4] = '\0';
    char line[MAX_PATH + 16];
    const int size = wsprintfA(line, "%s %s\r\n", name, how);
    const HANDLE out = CreateFileW(log, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(out, line, DWORD(size), &written, nullptr);
    CloseHandle(out);
}

}  // namespace

// What Wine's own user32 imports from version.dll, so that a process still starts with the
// stand-in in its place; each answers as for a file without a version stamp. Under their export
// names by assembler label: the Windows headers declare the real ones as imports.
extern "C" {
__declspec(dllexport) DWORD WINAPI plantedVersionInfoSize(LPCWSTR, LPDWORD handle) __asm__(
    "GetFileVersionInfoSizeW");
__declspec(dllexport) BOOL WINAPI plantedVersionInfo(LPCWSTR, DWORD, DWORD, LPVOID) __asm__(
    "GetFileVersionInfoW");
__declspec(dllexport) BOOL WINAPI plantedQueryValue(LPCVOID, LPCWSTR, LPVOID*, PUINT) __asm__(
    "VerQueryValueW");
}

DWORD WINAPI plantedVersionInfoSize(LPCWSTR, LPDWORD handle)
{
    if (handle) *handle = 0;
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return 0;
}

BOOL WINAPI plantedVersionInfo(LPCWSTR, DWORD, DWORD, LPVOID)
{
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return FALSE;
}

BOOL WINAPI plantedQueryValue(LPCVOID, LPCWSTR, LPVOID*, PUINT)
{
    return FALSE;
}

// Windows passes a reserved pointer that is not null for the DLLs it loads as the process starts,
// and null for those loaded later.
extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID reserved)
{
    if (reason == DLL_PROCESS_ATTACH) tell(self, reserved != nullptr);
    return TRUE;
}
