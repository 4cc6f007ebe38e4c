// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// How a program measured for start-up is ended at its first frame: what differs by platform,
// in x11/FirstFrameEnd.cpp (a probe preloaded on Linux) and windows/FirstFrameEnd.cpp (a probe
// linked into benchmark builds of the programs, and the least Win32 window beside them).
#pragma once

namespace FirstFrameEnd {

// Called once the probe is in place, before the program makes its first window.
void installed();

// Called once every widget that can be seen has been painted: waits until the window system
// holds the frame, writes the report and ends the process at once, so that nothing that follows
// is measured.
[[noreturn]] void report();

}  // namespace FirstFrameEnd
