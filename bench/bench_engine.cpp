// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// DialSelect over the 28 valid selections, beside a baseline that reads the same answers from a
// table computed before timing starts. The baseline has DialSelect's signature, checks and
// writes, and is kept out of line as DialSelect is (it lives in another library), so that only
// computing against looking up differs. Both loops walk the selections in the same order.
#include "engine/Engine.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Selection {
    std::int32_t waku, kaime, jiku;
};

std::vector<Selection> allSelections()
{
    std::vector<Selection> all;
    for (std::int32_t waku = 0; waku <= 1; ++waku)
        for (std::int32_t kaime = 0; kaime <= 1; ++kaime)
            for (std::int32_t jiku = 0; jiku < (waku == 0 ? 8 : 6); ++jiku)
                all.push_back({waku, kaime, jiku});
    return all;
}

// Indexed by (waku, kaime, jiku); filled from DialSelect before any timing.
DialResult table[2][2][8];

[[gnu::noinline]] std::uint8_t TableSelect(DialResult& result, std::int32_t wakuMode,
                                           std::int32_t kaimeMode, std::int32_t jikuIndex)
{
    if (wakuMode != 0 && wakuMode != 1) return 1;
    if (kaimeMode != 0 && kaimeMode != 1) return 1;
    if (jikuIndex < 0 || jikuIndex >= (wakuMode == 0 ? 8 : 6)) return 1;
    const auto& answer = table[wakuMode][kaimeMode][jikuIndex].slots;
    result.slots[0] = answer[0];
    result.slots[1] = answer[1];
    result.slots[2] = answer[2];
    if (wakuMode == 0) result.slots[3] = answer[3];  // six brackets leave slot 3 as it was
    return 0;
}

template <std::uint8_t (*Select)(DialResult&, std::int32_t, std::int32_t, std::int32_t)>
void run(benchmark::State& state)
{
    const auto selections = allSelections();
    DialResult result{{0, 0, 0, 0}};
    for (auto _ : state) {
        for (const auto& s : selections) {
            benchmark::DoNotOptimize(Select(result, s.waku, s.kaime, s.jiku));
            benchmark::DoNotOptimize(result);
        }
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(selections.size()));
    state.counters["calls_per_pass"] = double(selections.size());
}

void BM_PrecomputedTable(benchmark::State& state)
{
    run<TableSelect>(state);
}

void BM_DialSelect(benchmark::State& state)
{
    run<DialSelect>(state);
}

}  // namespace

BENCHMARK(BM_PrecomputedTable);
BENCHMARK(BM_DialSelect);

int main(int argc, char* argv[])
{
    const auto selections = allSelections();
    for (const auto& s : selections) {
        if (DialSelect(table[s.waku][s.kaime][s.jiku], s.waku, s.kaime, s.jiku) != 0) {
            std::fprintf(stderr, "bench_engine: DialSelect refused a valid selection\n");
            return 1;
        }
    }
    // Both must give the same answers, or the comparison means nothing.
    for (const auto& s : selections) {
        DialResult a{{-1, -1, -1, -1}}, b{{-1, -1, -1, -1}};
        if (DialSelect(a, s.waku, s.kaime, s.jiku) != TableSelect(b, s.waku, s.kaime, s.jiku) ||
            a.slots != b.slots) {
            std::fprintf(stderr, "bench_engine: the table disagrees with DialSelect\n");
            return 1;
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
