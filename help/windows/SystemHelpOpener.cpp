// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// On Windows: the system's help API.
#include "SystemHelpOpener.h"

#include <QApplication>
#include <QWidget>
#include <qt_windows.h>

#include <winuser.h>

bool SystemHelpOpener::open(const QString& helpFile, int command, std::uintptr_t data)
{
    QWidget* owner = QApplication::activeWindow();
    const auto window = owner ? reinterpret_cast<HWND>(owner->winId()) : nullptr;
    const std::wstring path = helpFile.toStdWString();
    return WinHelpW(window, path.c_str(), UINT(command), ULONG_PTR(data)) != FALSE;
}
