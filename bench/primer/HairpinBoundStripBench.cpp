// The hairpin bound of every window of 18 to 27 bases along a 2,000-base strand, asked as a search's
// candidates ask it: by rising starts on the sense strand, by falling starts on the anti-sense one.

#include "PcrConditions.h"
#include "primer/HairpinBound.h"
#include "primer/HairpinBoundStrip.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>

namespace {

constexpr int strandLength = 2000;
constexpr int shortestWindow = 18;
constexpr int longestWindow = 27;

std::string RandomStrand()
{
    std::mt19937 random(2000);
    std::string strand;
    for (int k = 0; k < strandLength; ++k)
        strand += "ACGT"[random() % 4];
    return strand;
}

// Arg 0: starts rising, so that the strip grows at its 3' end; 1: falling, at its 5' end.
void BM_HairpinBoundStripOverAStrand(benchmark::State& state)
{
    const auto bound = std::make_shared<HairpinBound>(PcrConditions());
    const std::string strand = RandomStrand();
    const bool falling = state.range(0) == 1;
    for (auto _ : state) {
        HairpinBoundStrip strip(bound, strand, longestWindow);
        double least = 0;
        for (int k = 0; k + longestWindow <= strandLength; ++k) {
            const int start = falling ? strandLength - longestWindow - k : k;
            for (int length = shortestWindow; length <= longestWindow; ++length)
                least = std::min(least, strip.Of(start, length));
        }
        benchmark::DoNotOptimize(least);
    }
}
BENCHMARK(BM_HairpinBoundStripOverAStrand)->Arg(0)->Arg(1);

}  // namespace
