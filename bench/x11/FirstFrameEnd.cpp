// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// The first frame on Linux: the probe is preloaded, and it writes the time on the steady clock,
// in nanoseconds, to the file descriptor named in FIRSTFRAME_FD (standard output without it).
#include "FirstFrameEnd.h"

#include <QGuiApplication>

#include <chrono>
#include <cstdlib>
#include <string>
#include <unistd.h>

// Only once the application object exists: a launcher in between (valgrind's) must hand the
// preload on to the program.
void FirstFrameEnd::installed()
{
    ::unsetenv("LD_PRELOAD");  // programs that this one starts are not measured
}

void FirstFrameEnd::report()
{
    // A round trip to the window system: on X11 the server has then taken in the frame.
    QGuiApplication::sync();
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    const std::string line =
        std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()) + '\n';
    const char* fd = std::getenv("FIRSTFRAME_FD");
    const int out = fd ? std::atoi(fd) : STDOUT_FILENO;
    const bool written = ::write(out, line.data(), line.size()) == ssize_t(line.size());
    ::_exit(written ? 0 : 1);
}
