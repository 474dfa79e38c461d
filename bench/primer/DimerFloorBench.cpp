// The dimer floor of a 20-mer against the strands of its false priming sites, made side by side
// as the search makes them for each primer: a run pairing the primer's 3' end, the rest random;
// by each vector kernel, where the processor runs it (else the widest it runs).

#include "PcrConditions.h"
#include "common/VectorKernel.h"
#include "primer/DimerFloor.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int siteCount = 34;
constexpr int length = 20;
constexpr int run = 8;

std::string FloorBases(std::mt19937& random, int count)
{
    std::string bases;
    for (int k = 0; k < count; ++k)
        bases += "ACGT"[random() % 4];
    return bases;
}

// The facing strand 5' to 3': its first bases pair with the primer's last.
std::string SiteStrand(std::mt19937& random, const std::string& primer)
{
    std::string facing;
    for (int k = 0; k < run; ++k) {
        const char base = primer[std::size_t(length - 1 - k)];
        facing += base == 'A' ? 'T' : base == 'C' ? 'G' : base == 'G' ? 'C' : 'A';
    }
    return facing + FloorBases(random, length - run);
}

void BM_DimerFloorOfSites(benchmark::State& state)
{
    std::mt19937 random(34);
    const std::string primer = FloorBases(random, length);
    std::vector<std::string> sites;
    for (int k = 0; k < siteCount; ++k)
        sites.push_back(SiteStrand(random, primer));
    const std::vector<std::string_view> views(sites.begin(), sites.end());
    DimerFloor floor(PcrConditions(), VectorKernel::Width(state.range(0)));
    std::vector<double> floors(sites.size());
    for (auto _ : state) {
        floor.Of(primer, views, ThermodynamicAlignment::Mode::endOfFirst, floors);
        benchmark::DoNotOptimize(floors.data());
    }
}
BENCHMARK(BM_DimerFloorOfSites)
    ->ArgName("kernel")
    ->Arg(VectorKernel::baseline)
    ->Arg(VectorKernel::avx2)
    ->Arg(VectorKernel::avx512bw);

}  // namespace
