// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "engine/Engine.h"

#include <cstddef>

namespace {

// The rings are stored two turns long so that a position plus a step indexes them directly.
constexpr std::array<std::int32_t, 16> Ring8{1, 5, 3, 7, 8, 4, 6, 2, 1, 5, 3, 7, 8, 4, 6, 2};
constexpr std::array<std::int32_t, 12> Ring6{1, 5, 4, 6, 3, 2, 1, 5, 4, 6, 3, 2};

// Position of bracket i + 1 on its ring.
constexpr std::array<std::int32_t, 8> RingPos8{0, 7, 2, 5, 1, 6, 3, 4};
constexpr std::array<std::int32_t, 6> RingPos6{0, 5, 4, 2, 1, 3};

// One row of steps per bet style: 0 favourite, 1 longshot.
constexpr std::array<std::array<std::int32_t, 4>, 2> Steps8{{{5, 6, 7, 2}, {3, 4, 5, 7}}};
constexpr std::array<std::array<std::int32_t, 3>, 2> Steps6{{{4, 5, 2}, {2, 3, 5}}};

template <std::size_t N, std::size_t Stored>
constexpr bool secondTurnRepeatsFirst(const std::array<std::int32_t, Stored>& ring)
{
    if (Stored != 2 * N) return false;
    for (std::size_t i = 0; i < N; ++i)
        if (ring[i] != ring[i + N]) return false;
    return true;
}

template <std::size_t N, std::size_t Stored>
constexpr bool isInverse(const std::array<std::int32_t, Stored>& ring,
                         const std::array<std::int32_t, N>& pos)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (pos[i] < 0 || pos[i] >= static_cast<std::int32_t>(N)) return false;
        if (ring[static_cast<std::size_t>(pos[i])] != static_cast<std::int32_t>(i + 1))
            return false;
    }
    return true;
}

// Distinct steps in 2..N-1: never the axis itself, never the bracket right after it.
template <std::size_t N, std::size_t K>
constexpr bool stepsAreSound(const std::array<std::array<std::int32_t, K>, 2>& rows)
{
    for (const auto& row : rows)
        for (std::size_t i = 0; i < K; ++i) {
            if (row[i] < 2 || row[i] > static_cast<std::int32_t>(N) - 1) return false;
            for (std::size_t j = i + 1; j < K; ++j)
                if (row[i] == row[j]) return false;
        }
    return true;
}

static_assert(secondTurnRepeatsFirst<8>(Ring8), "Ring8 must hold the same turn twice");
static_assert(secondTurnRepeatsFirst<6>(Ring6), "Ring6 must hold the same turn twice");
static_assert(isInverse<8>(Ring8, RingPos8), "RingPos8 must invert Ring8");
static_assert(isInverse<6>(Ring6, RingPos6), "RingPos6 must invert Ring6");
static_assert(stepsAreSound<8>(Steps8), "Steps8 rows must be distinct steps in 2..7");
static_assert(stepsAreSound<6>(Steps6), "Steps6 rows must be distinct steps in 2..5");

template <std::size_t N, std::size_t Stored, std::size_t K>
std::uint8_t select(DialResult& result, const std::array<std::int32_t, Stored>& ring,
                    const std::array<std::int32_t, N>& ringPos,
                    const std::array<std::array<std::int32_t, K>, 2>& steps, std::int32_t kaimeMode,
                    std::int32_t jikuIndex)
{
    // Every check precedes the first write, so a failure leaves the record as it was.
    if (jikuIndex < 0 || jikuIndex >= static_cast<std::int32_t>(N)) return 1;
    if (kaimeMode != 0 && kaimeMode != 1) return 1;
    const auto p = static_cast<std::size_t>(ringPos[static_cast<std::size_t>(jikuIndex)]);
    const auto& row = steps[static_cast<std::size_t>(kaimeMode)];
    for (std::size_t k = 0; k < K; ++k)
        result.slots[k] = ring[p + static_cast<std::size_t>(row[k])];
    return 0;
}

}  // namespace

std::uint8_t DialSelect(DialResult& result, std::int32_t wakuMode, std::int32_t kaimeMode,
                        std::int32_t jikuIndex)
{
    switch (wakuMode) {
    case 0: return select(result, Ring8, RingPos8, Steps8, kaimeMode, jikuIndex);
    case 1: return select(result, Ring6, RingPos6, Steps6, kaimeMode, jikuIndex);
    default: return 1;
    }
}
