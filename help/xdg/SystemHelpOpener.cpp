// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// On the free desktops: the application the desktop opens the file's type with, started by us.
//
// Not QDesktopServices::openUrl: it answers true as soon as it has started the desktop's opener,
// whatever that opener then does, so a help file that nothing on the desktop can open showed
// nothing at all. Nor xdg-open after a check of our own: where the desktop has no opener of its
// own, xdg-open (1.1.3, as Debian 12 has it) types the file with file(1), which calls a WinHelp
// file application/octet-stream (an empty one inode/x-empty), never application/winhlp, so it
// misses the handler that the check found and hands the file to the first web browser it finds,
// and exits 0; where no xdg-open is installed, Qt itself tries web browsers. So the handler is
// looked up here, by the rules the desktops share, and the handler found is the one started:
// what was checked is what runs, and a file that nothing can open is reported as not opened,
// for the manual to be shown instead.
//
// All of it happens when Help is asked for, never at start-up, and none of it waits on another
// program: the lookup reads a few small files, and the handler is started detached.
#include "help/SystemHelpOpener.h"

#include "help/HelpViewer.h"
#include "help/xdg/DefaultApplication.h"

bool SystemHelpOpener::open(const QString& helpFile, int command, std::uintptr_t)
{
    // Only "contents" is ever asked for, and a file's handler opens it at its start.
    if (command != HelpViewer::kHelpContents) return false;
    const DesktopEntry handler = DefaultApplication::forFile(helpFile);
    return handler.exists() && handler.open(helpFile);
}
