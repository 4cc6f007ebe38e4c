// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// On the free desktops: the desktop's default handler for the file.
#include "SystemHelpOpener.h"

#include "HelpViewer.h"

#include <QDesktopServices>
#include <QUrl>

bool SystemHelpOpener::open(const QString& helpFile, int command, std::uintptr_t)
{
    // Only "contents" is ever asked for, and a file's default handler opens at its start.
    if (command != HelpViewer::kHelpContents) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(helpFile));
}
