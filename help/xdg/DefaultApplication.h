// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// The application that the free desktops open a file with, found the way they find it: the
// file's MIME type from the shared MIME database, then the defaults and associations that the
// mimeapps.list files under the XDG configuration and data directories set, and last the types
// the installed applications' own .desktop files list.

#include "help/xdg/DesktopEntry.h"

class DefaultApplication {
public:
    // The application that opens `file`, or an entry that is not there where nothing on the
    // desktop can open it.
    static DesktopEntry forFile(const QString& file);
};
