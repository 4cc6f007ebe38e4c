// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// Whether the program can reach a display at all, asked before Qt is started: Qt aborts the
// process (and leaves a core dump) when none of the platforms it tries can be opened.

#include <string>

class DisplayCheck {
public:
    // The one line to print when no display that the program may open answers, naming the
    // displays tried; empty when one answers, or when Qt is to use a platform that needs no
    // display server (offscreen, a framebuffer) or one this check does not know. Where the
    // desktop offers more than one display and the user named no platform, Qt is then pointed
    // at the first of them that answers, in the order the platform's file gives.
    static std::string problem();

    // From now on, losing the X server while the program runs ends it with one line that names
    // the display, in place of Qt's.
    static void reportLoss();
};
