// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// Opens help files with the platform's own viewer: the system help API on Windows; elsewhere the
// application that the desktop opens the file's type with, started with the path as an argument of
// its own, never through a shell, so no character in it can run anything. False where nothing on
// the desktop can open the file.

#include "help/HelpFileOpener.h"

class SystemHelpOpener : public HelpFileOpener {
public:
    bool open(const QString& helpFile, int command, std::uintptr_t data) override;
};
