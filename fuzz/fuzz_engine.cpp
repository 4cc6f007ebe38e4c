// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// Feeds DialSelect arbitrary int32 triples. A failure must leave the record byte for byte as it
// was; a success must write only in-range, distinct brackets that differ from the axis.
#include "engine/Engine.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3 * sizeof(std::int32_t) + sizeof(DialResult)) return 0;
    std::int32_t in[3];
    std::memcpy(in, data, sizeof in);
    DialResult result;
    std::memcpy(&result, data + sizeof in, sizeof result);
    const DialResult before = result;

    const std::uint8_t status = DialSelect(result, in[0], in[1], in[2]);
    if (status == 1) {
        if (std::memcmp(&before, &result, sizeof result) != 0) std::abort();
        return 0;
    }
    if (status != 0) std::abort();

    const bool eight = in[0] == 0;
    const std::int32_t n = eight ? 8 : 6;
    const int partners = eight ? 4 : 3;
    if (in[0] != 0 && in[0] != 1) std::abort();
    if (in[1] != 0 && in[1] != 1) std::abort();
    if (in[2] < 0 || in[2] >= n) std::abort();
    for (int k = 0; k < partners; ++k) {
        const std::int32_t v = result.slots[std::size_t(k)];
        if (v < 1 || v > n || v == in[2] + 1) std::abort();
        for (int j = 0; j < k; ++j)
            if (result.slots[std::size_t(j)] == v) std::abort();
    }
    if (!eight && result.slots[3] != before.slots[3]) std::abort();
    return 0;
}
