// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "Application.h"
#include "MainUnit.h"
#include "ProgramEntry.h"

int main(int argc, char* argv[])
{
    return runGuarded(argc, argv, [](Application& app) {
        app.setTitle(QStringLiteral("TRV3"));
        app.setHelpFile(QStringLiteral("TRV3.HLP"));
        app.createForm<TMainForm>();
        app.run();
    });
}
