// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// Opens help files with the platform's own viewer: the system help API on Windows, the desktop's
// default handler for the file elsewhere. The path is handed over as a file URL, never through a
// shell, so no character in it can run anything.

#include "HelpFileOpener.h"

class SystemHelpOpener : public HelpFileOpener {
public:
    bool open(const QString& helpFile, int command, std::uintptr_t data) override;
};
