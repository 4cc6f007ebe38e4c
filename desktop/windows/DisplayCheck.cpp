// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// On Windows the desktop is always there for a program the user started: nothing to check.
#include "desktop/DisplayCheck.h"

std::string DisplayCheck::problem()
{
    return {};
}

void DisplayCheck::reportLoss() {}
