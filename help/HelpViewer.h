// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// The help viewer: the one request the program makes of it is to open a help file at its
// contents. The answer of the viewer is the program's to ignore.

#include <QString>

#include <cstdint>

class HelpViewer {
public:
    static constexpr int kHelpContents = 3;

    virtual ~HelpViewer() = default;
    virtual bool helpCommand(const QString& helpFile, int command, std::uintptr_t data) = 0;
};
