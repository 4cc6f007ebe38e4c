// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// Counts the heap allocations made by the calling thread. Linking AllocationCount.cpp into an
// executable puts its malloc family in front of the C library's for the whole process, Qt's
// libraries included; the memory itself still comes from the C library.

namespace AllocationCount {

// Calls that take heap (malloc, calloc, realloc, the aligned kinds; operator new goes through
// malloc) made by this thread so far.
long onThisThread();

}  // namespace AllocationCount
