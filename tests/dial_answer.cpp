// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// Prints what the window must show for a selection, for tests written outside C++: the axis
// bracket, then the partner brackets in frame order. Usage: dial_answer WAKU KAIME JIKU.
// Exits with 1 when the dial refuses the selection.

#include "engine/Engine.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: dial_answer WAKU KAIME JIKU\n");
        return 2;
    }
    const int waku = std::atoi(argv[1]), kaime = std::atoi(argv[2]), jiku = std::atoi(argv[3]);
    DialResult result{{0, 0, 0, 0}};
    if (DialSelect(result, waku, kaime, jiku) != 0) return 1;
    std::printf("%d", jiku + 1);
    for (int slot = 0; slot < (waku == 0 ? 4 : 3); ++slot)
        std::printf(" %d", int(result.slots[std::size_t(slot)]));
    std::printf("\n");
    return 0;
}
