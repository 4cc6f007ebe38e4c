// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "app/ProgramEntry.h"
#include "application/Application.h"
#include "main/MainUnit.h"

int main(int argc, char* argv[])
{
    return runGuarded(argc, argv, [](Application& app) {
        app.setTitle(QStringLiteral("TRV3"));
        // Ties the windows to the installed desktop file: its icon and name in the task bar.
        app.setDesktopFileName(QStringLiteral(TRV3_APP_ID));
        app.setHelpFile(QStringLiteral("TRV3.HLP"));
        app.createForm<TMainForm>();
        app.run();
    });
}
