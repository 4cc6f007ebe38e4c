// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// On Windows: the program this machine opens help files with. Where that is the system's own
// help viewer, the system's help API asks it for the page; where it is only the placeholder that
// Windows 10 and 11 keep in the viewer's place (it says no more than that the format is gone),
// nothing can open the file, and the caller shows the manual instead.
#include "help/SystemHelpOpener.h"

#include "help/HelpViewer.h"
#include "help/windows/VersionStamp.h"

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <qt_windows.h>

#include <cwchar>
#include <cwctype>
#include <shellapi.h>
#include <shlwapi.h>
#include <string>

namespace {

// The program Windows starts for a help file: the one the file type is associated with, else the
// help viewer in the Windows folder, which is what the help API starts.
std::wstring helpViewerProgram()
{
    wchar_t path[2 * MAX_PATH];
    DWORD size = DWORD(std::size(path));
    if (AssocQueryStringW(ASSOCF_NOTRUNCATE | ASSOCF_INIT_IGNOREUNKNOWN, ASSOCSTR_EXECUTABLE,
                          L".hlp", L"open", path, &size) == S_OK)
        return path;
    const UINT length = GetWindowsDirectoryW(path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return {};
    const std::wstring viewer = std::wstring(path, length) + L"\\winhlp32.exe";
    return GetFileAttributesW(viewer.c_str()) == INVALID_FILE_ATTRIBUTES ? std::wstring() : viewer;
}

// Windows 10 and 11 stamp their placeholder for the old help viewer as a stub.
bool isPlaceholder(const std::wstring& program)
{
    std::wstring description = VersionStamp(program).text(L"FileDescription");
    for (wchar_t& c : description)
        c = wchar_t(std::towlower(c));
    return description.find(L"stub") != std::wstring::npos;
}

bool isSystemHelpViewer(const std::wstring& program)
{
    const std::size_t slash = program.find_last_of(L"\\/");
    const std::wstring name = program.substr(slash == std::wstring::npos ? 0 : slash + 1);
    return _wcsicmp(name.c_str(), L"winhlp32.exe") == 0;
}

}  // namespace

bool SystemHelpOpener::open(const QString& helpFile, int command, std::uintptr_t data)
{
    const std::wstring viewer = helpViewerProgram();
    if (viewer.empty() || isPlaceholder(viewer)) return false;

    QWidget* owner = QApplication::activeWindow();
    const auto window = owner ? reinterpret_cast<HWND>(owner->winId()) : nullptr;
    const std::wstring path = QDir::toNativeSeparators(helpFile).toStdWString();
    if (isSystemHelpViewer(viewer))
        return WinHelpW(window, path.c_str(), UINT(command), ULONG_PTR(data)) != FALSE;

    // Any other viewer opens the file at its start, which is its contents.
    if (command != HelpViewer::kHelpContents) return false;
    SHELLEXECUTEINFOW run{};
    run.cbSize = sizeof(run);
    run.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    run.hwnd = window;
    run.lpVerb = L"open";
    run.lpFile = path.c_str();
    run.nShow = SW_SHOWNORMAL;
    return ShellExecuteExW(&run) != FALSE;
}
