// DialSelect over the 28 valid selections, beside a baseline that reads the same answers from a
// table computed before timing starts. Both loops walk the selections in the same order.
#include "Engine.h"

#include <benchmark/benchmark.h>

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

void BM_DialSelect(benchmark::State& state)
{
    const auto selections = allSelections();
    DialResult result{{0, 0, 0, 0}};
    for (auto _ : state) {
        for (const auto& s : selections) {
            benchmark::DoNotOptimize(DialSelect(result, s.waku, s.kaime, s.jiku));
            benchmark::DoNotOptimize(result);
        }
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(selections.size()));
}

void BM_PrecomputedTable(benchmark::State& state)
{
    const auto selections = allSelections();
    // Index by (waku, kaime, jiku) exactly as the call does, so only the computing differs.
    DialResult table[2][2][8] = {};
    for (const auto& s : selections) DialSelect(table[s.waku][s.kaime][s.jiku], s.waku, s.kaime, s.jiku);
    DialResult result{{0, 0, 0, 0}};
    for (auto _ : state) {
        for (const auto& s : selections) {
            const std::int32_t waku = s.waku, kaime = s.kaime, jiku = s.jiku;
            benchmark::DoNotOptimize(waku);
            benchmark::DoNotOptimize(kaime);
            benchmark::DoNotOptimize(jiku);
            std::uint8_t status = 1;
            if ((waku == 0 || waku == 1) && (kaime == 0 || kaime == 1) && jiku >= 0 &&
                jiku < (waku == 0 ? 8 : 6)) {
                const DialResult& answer = table[waku][kaime][jiku];
                const int partners = waku == 0 ? 4 : 3;
                for (int k = 0; k < partners; ++k) result.slots[std::size_t(k)] = answer.slots[std::size_t(k)];
                status = 0;
            }
            benchmark::DoNotOptimize(status);
            benchmark::DoNotOptimize(result);
        }
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(selections.size()));
}

}  // namespace

BENCHMARK(BM_PrecomputedTable);
BENCHMARK(BM_DialSelect);
BENCHMARK_MAIN();
