// The unified model's Tm of every 20-base window of a 50,000-base strand, as a search's reference
// Tm asks for it, and the same windows' stability.

#include "PcrConditions.h"
#include "primer/POligoTmProfile.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

std::string RandomStrand(int length)
{
    std::mt19937 random(50000);
    std::string strand;
    for (int k = 0; k < length; ++k)
        strand += "ACGT"[random() % 4];
    return strand;
}

// Arg 0: the Tm under the Owczarzy 2008 correction; 1: the stability.
void BM_UnifiedTmProfile(benchmark::State& state)
{
    POligoTmProfile::Conditions conditions;
    conditions.thermodynamics = PcrConditions();
    conditions.thermodynamics.saltCorrection = SaltCorrection::owczarzy2008;
    const std::string strand = RandomStrand(50000);
    const bool stability = state.range(0) == 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(POligoTmProfile::CalcOligoTm(strand, 20, stability, conditions, nullptr).average);
}
BENCHMARK(BM_UnifiedTmProfile)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
