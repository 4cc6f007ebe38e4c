// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "app/ProgramEntry.h"

#include "application/Application.h"
#include "desktop/DisplayCheck.h"

#include <cstdio>
#include <exception>
#include <memory>

int runGuarded(int& argc, char** argv, const std::function<void(Application&)>& steps)
{
    // The program reads no command-line option, and Qt is not offered any either: a stray
    // "-reverse" or "-style" would otherwise mirror or restyle a window laid out to the pixel.
    (void)argc;
    // Without a display Qt would abort; a start that cannot show its window is a failure.
    if (const std::string problem = DisplayCheck::problem(); !problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    DisplayCheck::reportLoss();
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    std::unique_ptr<Application> app;
    try {
        app = std::make_unique<Application>(qtArgc, qtArgv);
        steps(*app);
    } catch (...) {
        if (app) {
            app->reportCurrentException();
        } else {
            // Without an application object no box can be shown: say it on the terminal.
            try {
                throw;
            } catch (const std::exception& e) {
                std::fprintf(stderr, "TRV3: %s\n", e.what());
            } catch (...) {
                std::fprintf(stderr, "TRV3: start-up failed\n");
            }
        }
        return 1;
    }
    return 0;
}
