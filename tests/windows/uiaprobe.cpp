// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// What a screen reader on Windows is told of a program's windows, for the end-to-end tests that
// run TRV3 under Wine: the UI Automation element of each visible top-level window of the
// processes run from NAME.exe, read through the flat client API of uiautomationcore.dll, on which
// a screen reader's own client rests. Prints plain lines, UTF-8:
//
//   uiaprobe windows NAME.exe   per window: `window hwnd=... title=...`, then one line per
//                               property of the window's element, `element NAME=VALUE`: its
//                               control type, name, help text and full description
//
// A property the element does not have is printed as "-", one that the call could not read as
// "!" and the call's HRESULT; a call that fails as `failed call=NAME hresult=0x...`. Only the
// window's own element is read: Wine 8's UiaNavigate never returns from a window of a Qt program
// (see the end-to-end test), so the elements inside are out of reach there.
#include "ProgramOf.h"

#include <cstdio>
#include <string>
#include <vector>
#include <windows.h>

// These need windows.h first.
#include <oleauto.h>

namespace {

// The flat client API, declared here as in the Windows SDK (MinGW's headers lack it) and looked
// up in uiautomationcore.dll when run (MinGW has no import library for it).
DECLARE_HANDLE(UiaNode);
using NodeFromHandle = HRESULT(WINAPI*)(HWND, UiaNode*);
using GetPropertyValue = HRESULT(WINAPI*)(UiaNode, int, VARIANT*);
using NodeRelease = BOOL(WINAPI*)(UiaNode);
using GetReservedNotSupportedValue = HRESULT(WINAPI*)(IUnknown**);

// Property identifiers.
constexpr int kControlType = 30003, kName = 30005, kHelpText = 30013, kFullDescription = 30159;

struct Uia {
    NodeFromHandle nodeFromHandle = nullptr;
    GetPropertyValue getPropertyValue = nullptr;
    NodeRelease nodeRelease = nullptr;
    IUnknown* notSupported = nullptr;
};

template <typename Function> Function lookUp(HMODULE module, const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

std::string hresult(HRESULT result)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lx", static_cast<unsigned long>(result));
    return text;
}

// UTF-8, with line breaks written as \n so that each element stays on one line.
std::string utf8(const wchar_t* text, int length)
{
    if (!text || length <= 0) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string bytes(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, bytes.data(), size, nullptr, nullptr);
    std::string out;
    for (char c : bytes) {
        if (c == '\n')
            out += "\\n";
        else if (c != '\r')
            out += c;
    }
    return out;
}

std::string property(const Uia& uia, UiaNode node, int id)
{
    VARIANT value;
    VariantInit(&value);
    const HRESULT result = uia.getPropertyValue(node, id, &value);
    if (FAILED(result)) return std::string("!").append(hresult(result));
    std::string text = "-";
    if (value.vt == VT_BSTR)
        text = utf8(value.bstrVal, int(SysStringLen(value.bstrVal)));
    else if (value.vt == VT_I4)
        text = std::to_string(value.lVal);
    else if (value.vt == VT_UNKNOWN && value.punkVal != uia.notSupported)
        text = "(object)";
    VariantClear(&value);
    return text;
}

struct Search {
    const wchar_t* program;
    std::vector<HWND> found;
};

BOOL CALLBACK collect(HWND window, LPARAM context)
{
    auto* search = reinterpret_cast<Search*>(context);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (IsWindowVisible(window) && _wcsicmp(programOf(pid).c_str(), search->program) == 0)
        search->found.push_back(window);
    return TRUE;
}

int windows(const wchar_t* program)
{
    HMODULE core = LoadLibraryW(L"uiautomationcore.dll");
    if (!core) {
        std::printf("failed call=LoadLibrary(uiautomationcore.dll) hresult=%s\n",
                    hresult(HRESULT_FROM_WIN32(GetLastError())).c_str());
        return 1;
    }
    Uia uia;
    uia.nodeFromHandle = lookUp<NodeFromHandle>(core, "UiaNodeFromHandle");
    uia.getPropertyValue = lookUp<GetPropertyValue>(core, "UiaGetPropertyValue");
    uia.nodeRelease = lookUp<NodeRelease>(core, "UiaNodeRelease");
    const auto notSupported =
        lookUp<GetReservedNotSupportedValue>(core, "UiaGetReservedNotSupportedValue");
    if (!uia.nodeFromHandle || !uia.getPropertyValue || !uia.nodeRelease || !notSupported) {
        std::printf("failed call=GetProcAddress hresult=%s\n", hresult(E_NOTIMPL).c_str());
        return 1;
    }
    notSupported(&uia.notSupported);

    Search search{program, {}};
    EnumWindows(collect, reinterpret_cast<LPARAM>(&search));
    for (HWND window : search.found) {
        wchar_t title[512] = {};
        const int length = GetWindowTextW(window, title, int(std::size(title)));
        std::printf("window hwnd=0x%llx title=%s\n",
                    static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(window)),
                    utf8(title, length).c_str());
        UiaNode node = nullptr;
        const HRESULT result = uia.nodeFromHandle(window, &node);
        if (FAILED(result) || !node) {
            std::printf("failed call=UiaNodeFromHandle hresult=%s\n", hresult(result).c_str());
            continue;
        }
        const struct {
            const char* name;
            int id;
        } properties[] = {{"type", kControlType},
                          {"name", kName},
                          {"help", kHelpText},
                          {"description", kFullDescription}};
        for (const auto& p : properties)
            std::printf("element %s=%s\n", p.name, property(uia, node, p.id).c_str());
        uia.nodeRelease(node);
    }
    return 0;
}

}  // namespace

int main()
{
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc != 3 || std::wcscmp(argv[1], L"windows") != 0) {
        std::fprintf(stderr, "usage: uiaprobe windows NAME.exe\n");
        return 2;
    }
    const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (FAILED(com)) std::printf("failed call=CoInitializeEx hresult=%s\n", hresult(com).c_str());
    const int status = windows(argv[2]);
    std::fflush(stdout);
    CoUninitialize();
    return status;
}
