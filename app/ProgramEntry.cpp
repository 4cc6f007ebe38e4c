#include "ProgramEntry.h"

#include "Application.h"

#include <cstdio>
#include <exception>
#include <memory>

int runGuarded(int& argc, char** argv, const std::function<void(Application&)>& steps)
{
    std::unique_ptr<Application> app;
    try {
        app = std::make_unique<Application>(argc, argv);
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
    }
    return 0;
}
