// The multiplex window's set: a twelfth primer joins a set of eleven, and the cross dimers of
// the set are brought up to date.
#include "PTemplateMaker.h"

#include "primer/PCPrimer.h"
#include "search/PMultiplexSet.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

AnalysisConditions AtBodyTemperature()
{
    AnalysisConditions conditions;
    conditions.freeEnergyKelvin = 310.15f;
    return conditions;
}

void BM_AddTwelfthPrimer(benchmark::State& state)
{
    const std::string text = PTemplateMaker::Random(2000, 27);
    std::vector<PCPrimer> primers;
    for (int i = 0; i < 12; ++i)
        primers.emplace_back(RWCString(text.substr(std::size_t(150 * i), 20)), 150 * i, std::int16_t(i % 2), 0, 0);
    PMultiplexSet set(nullptr, nullptr, AtBodyTemperature());
    for (int i = 0; i < 11; ++i)
        set.AddTyped(primers[std::size_t(i)]);
    for (auto _ : state) {
        set.AddTyped(primers[11]);
        state.PauseTiming();
        set.Remove(primers[11]);
        state.ResumeTiming();
    }
    state.counters["cross dimers"] = double(set.GetCrossDimers().entries());
}

} // namespace

BENCHMARK(BM_AddTwelfthPrimer)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
