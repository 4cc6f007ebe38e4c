// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// The platform's own way of opening a help file, behind one call so that the help viewer can be
// tried without handing files to the desktop.

#include <QString>

#include <cstdint>

class HelpFileOpener {
public:
    virtual ~HelpFileOpener() = default;
    // Asks the platform to open an existing help file at `command`; false where it could not.
    virtual bool open(const QString& helpFile, int command, std::uintptr_t data) = 0;
};
