// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// The bracket dial: for a bracket system, a bet style and an axis bracket, the partner brackets.
// A plain function over constant tables; no state, no Qt.

#include <array>
#include <cstdint>

struct DialResult {
    std::array<std::int32_t, 4> slots;  // 1-based partner brackets, display order
};

// Returns 0 and writes the partners on success; returns 1 and writes nothing when any of the
// three values is out of range. Under six brackets slot 3 is left as it was.
std::uint8_t DialSelect(DialResult& result, std::int32_t wakuMode, std::int32_t kaimeMode,
                        std::int32_t jikuIndex);
