// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// The program entry's one exception guard around start-up and the event loop.

#include <functional>

class Application;

// Creates the application object and runs `steps` with it. An exception that escapes is shown in
// the error box (its message, or an empty text for one of any other kind) with the application's
// title as caption. Returns the program's exit code: 0 after a normal end; 1 after such an
// exception, so that whatever started the program learns that it failed, and when no display can
// be reached at start-up (then said in one line on the standard error). Of the command line only
// the program's own path (argv[0]) is used.
int runGuarded(int& argc, char** argv, const std::function<void(Application&)>& steps);
