// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// What Windows itself says of a program, for the end-to-end tests that run TRV3 under Wine and
// cannot see a frame on a bare X server. Prints plain lines of `key=value` fields, UTF-8.
//
//   winprobe windows NAME.exe the screen, then each visible top-level window of the processes
//                             run from NAME.exe: its handle, owner, styles, window and client
//                             rectangles, whether it is in the foreground, its title
//   winprobe image FILE.exe   the executable's subsystem, icon sizes, version strings and
//                             manifest
//   winprobe focus HWND       brings that window to the foreground, as a click on it would
//   winprobe processes [NAME.exe]
//                             the processes (those running NAME.exe), one line each: its id
//                             and its program's file name
#include "ProgramOf.h"
#include "help/windows/VersionStamp.h"

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>
#include <windows.h>

// These need windows.h first.
#include <tlhelp32.h>

namespace {

std::string utf8(const std::wstring& text)
{
    if (text.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string out(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), size, nullptr,
                        nullptr);
    return out;
}

std::string hex(unsigned long long value)
{
    char text[32];
    std::snprintf(text, sizeof text, "0x%llx", value);
    return text;
}

BOOL CALLBACK listWindow(HWND window, LPARAM context)
{
    const auto* program = reinterpret_cast<const wchar_t*>(context);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (!IsWindowVisible(window) || _wcsicmp(programOf(pid).c_str(), program) != 0) return TRUE;
    wchar_t title[512] = {};
    GetWindowTextW(window, title, int(std::size(title)));
    RECT frame{}, client{};
    GetWindowRect(window, &frame);
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    std::printf("window hwnd=%s owner=%s style=%s exstyle=%s rect=%ld,%ld,%ld,%ld "
                "client=%ld,%ld,%ld,%ld foreground=%d title=%s\n",
                hex(reinterpret_cast<unsigned long long>(window)).c_str(),
                hex(reinterpret_cast<unsigned long long>(GetWindow(window, GW_OWNER))).c_str(),
                hex(GetWindowLongPtrW(window, GWL_STYLE) & 0xffffffffULL).c_str(),
                hex(GetWindowLongPtrW(window, GWL_EXSTYLE) & 0xffffffffULL).c_str(), frame.left,
                frame.top, frame.right, frame.bottom, origin.x, origin.y, origin.x + client.right,
                origin.y + client.bottom, GetForegroundWindow() == window ? 1 : 0,
                utf8(title).c_str());
    return TRUE;
}

int windows(const wchar_t* program)
{
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    std::printf("screen width=%d height=%d work=%ld,%ld,%ld,%ld\n", GetSystemMetrics(SM_CXSCREEN),
                GetSystemMetrics(SM_CYSCREEN), work.left, work.top, work.right, work.bottom);
    EnumWindows(listWindow, reinterpret_cast<LPARAM>(program));
    return 0;
}

BOOL CALLBACK listIconGroup(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR)
{
    HRSRC found = FindResourceW(module, name, type);
    const auto* directory =
        found ? static_cast<const BYTE*>(LockResource(LoadResource(module, found))) : nullptr;
    if (!directory) return TRUE;
    // GRPICONDIR: reserved, type, count, then 14-byte entries whose first two bytes are the
    // width and height (0 for 256).
    const WORD count = *reinterpret_cast<const WORD*>(directory + 4);
    std::printf("icons group=%s sizes=",
                IS_INTRESOURCE(name) ? std::to_string(reinterpret_cast<ULONG_PTR>(name)).c_str()
                                     : utf8(name).c_str());
    for (WORD i = 0; i < count; ++i) {
        const BYTE* entry = directory + 6 + 14 * i;
        const int width = entry[0] ? entry[0] : 256, height = entry[1] ? entry[1] : 256;
        const WORD bits = *reinterpret_cast<const WORD*>(entry + 6);
        std::printf("%s%dx%dx%u", i ? "," : "", width, height, bits);
    }
    std::printf("\n");
    return TRUE;
}

int image(const wchar_t* file)
{
    // The subsystem from the PE header: 2 is a GUI program, 3 a console one.
    HANDLE handle =
        CreateFileW(file, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "winprobe: cannot open the file\n");
        return 1;
    }
    std::vector<BYTE> head(4096);
    DWORD read = 0;
    ReadFile(handle, head.data(), DWORD(head.size()), &read, nullptr);
    CloseHandle(handle);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(head.data());
    if (read < sizeof(IMAGE_DOS_HEADER) || dos->e_magic != IMAGE_DOS_SIGNATURE ||
        DWORD(dos->e_lfanew) + sizeof(IMAGE_NT_HEADERS64) > read) {
        std::fprintf(stderr, "winprobe: not a Windows executable\n");
        return 1;
    }
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(head.data() + dos->e_lfanew);
    std::printf("image machine=%s subsystem=%u dllcharacteristics=%s\n",
                hex(nt->FileHeader.Machine).c_str(), nt->OptionalHeader.Subsystem,
                hex(nt->OptionalHeader.DllCharacteristics).c_str());

    HMODULE module =
        LoadLibraryExW(file, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module) {
        std::fprintf(stderr, "winprobe: cannot read the resources\n");
        return 1;
    }
    EnumResourceNamesW(module, RT_GROUP_ICON, listIconGroup, 0);
    if (HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST)) {
        const auto* text = static_cast<const char*>(LockResource(LoadResource(module, found)));
        std::string manifest(text, SizeofResource(module, found));
        for (char& c : manifest)
            if (c == '\n' || c == '\r') c = ' ';
        std::printf("manifest %s\n", manifest.c_str());
    }
    FreeLibrary(module);

    const VersionStamp stamp(file);
    for (const wchar_t* name :
         {L"ProductName", L"ProductVersion", L"FileVersion", L"FileDescription", L"CompanyName"})
        std::printf("version %s=%s\n", utf8(name).c_str(), utf8(stamp.text(name)).c_str());
    return 0;
}

int focus(const wchar_t* text)
{
    const auto window = reinterpret_cast<HWND>(std::wcstoull(text, nullptr, 0));
    if (!IsWindow(window)) return 1;
    return SetForegroundWindow(window) ? 0 : 1;
}

int processes(const wchar_t* program)
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 1;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry))
        if (!program || _wcsicmp(entry.szExeFile, program) == 0)
            std::printf("process pid=%lu name=%s\n",
                        static_cast<unsigned long>(entry.th32ProcessID),
                        utf8(entry.szExeFile).c_str());
    CloseHandle(snapshot);
    return 0;
}

}  // namespace

int main()
{
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc == 3 && std::wcscmp(argv[1], L"windows") == 0) return windows(argv[2]);
    if (argc == 3 && std::wcscmp(argv[1], L"image") == 0) return image(argv[2]);
    if (argc == 3 && std::wcscmp(argv[1], L"focus") == 0) return focus(argv[2]);
    if ((argc == 2 || argc == 3) && std::wcscmp(argv[1], L"processes") == 0)
        return processes(argc == 3 ? argv[2] : nullptr);
    std::fprintf(stderr, "usage: winprobe windows NAME.exe | image FILE.exe | focus HWND | "
                         "processes [NAME.exe]\n");
    return 2;
}
