// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "SystemHelpOpener.h"

#include "HelpViewer.h"

#include <QDesktopServices>
#include <QUrl>

#ifdef Q_OS_WIN
#include <QApplication>
#include <QWidget>
#include <qt_windows.h>

#include <winuser.h>
#endif

bool SystemHelpOpener::open(const QString& helpFile, int command, std::uintptr_t data)
{
#ifdef Q_OS_WIN
    QWidget* owner = QApplication::activeWindow();
    const auto window = owner ? reinterpret_cast<HWND>(owner->winId()) : nullptr;
    const std::wstring path = helpFile.toStdWString();
    return WinHelpW(window, path.c_str(), UINT(command), ULONG_PTR(data)) != FALSE;
#else
    // Only "contents" is ever asked for, and a file's default handler opens at its start.
    (void)data;
    if (command != HelpViewer::kHelpContents) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(helpFile));
#endif
}
