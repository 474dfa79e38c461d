// The thermodynamic alignment of 25-mers, beside ntthal's own CPU time for the same cases
// when it is installed (one process a case, as a caller would run it).

#include "PcrConditions.h"
#include "primer/SelfDimerBound.h"
#include "primer/ThermodynamicAlignment.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <limits>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

std::vector<std::string> Oligos(int count, int length)
{
    std::mt19937 random(25);
    std::vector<std::string> oligos;
    for (int k = 0; k < count; ++k) {
        std::string oligo;
        for (int i = 0; i < length; ++i)
            oligo += "ACGT"[random() % 4];
        oligos.push_back(oligo);
    }
    return oligos;
}

void RunDimers(benchmark::State& state, ThermodynamicAlignment::Mode mode)
{
    const std::vector<std::string> oligos = Oligos(256, 25);
    ThermodynamicAlignment alignment(PcrConditions());
    std::size_t k = 0;
    for (auto _ : state) {
        const auto& result = alignment.Dimer(oligos[k % 256], oligos[(k + 1) % 256], mode);
        benchmark::DoNotOptimize(result.freeEnergy);
        ++k;
    }
}

void BM_DimerOf25mers(benchmark::State& state) { RunDimers(state, ThermodynamicAlignment::Mode::any); }
BENCHMARK(BM_DimerOf25mers);

// The dimer that pairs the first oligo's 3' end, as the primer checks ask for it.
void BM_DimerOf25mersAtFirstEnd(benchmark::State& state) { RunDimers(state, ThermodynamicAlignment::Mode::endOfFirst); }
BENCHMARK(BM_DimerOf25mersAtFirstEnd);

// The cheap lower bound that spares the alignment of what cannot pass.
void BM_DimerBoundOf25mers(benchmark::State& state)
{
    const std::vector<std::string> oligos = Oligos(256, 25);
    ThermodynamicAlignment alignment(PcrConditions());
    std::size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            alignment.DimerBound(oligos[k % 256], oligos[(k + 1) % 256], ThermodynamicAlignment::Mode::any));
        ++k;
    }
}
BENCHMARK(BM_DimerBoundOf25mers);

// The cheap upper bound that spares the alignment of what surely fails.
void BM_DimerCeilingOf25mers(benchmark::State& state)
{
    const std::vector<std::string> oligos = Oligos(256, 25);
    ThermodynamicAlignment alignment(PcrConditions());
    std::size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            alignment.DimerCeiling(oligos[k % 256], oligos[(k + 1) % 256], ThermodynamicAlignment::Mode::any));
        ++k;
    }
}
BENCHMARK(BM_DimerCeilingOf25mers);

void BM_HairpinOf25mer(benchmark::State& state)
{
    const std::vector<std::string> oligos = Oligos(256, 25);
    ThermodynamicAlignment alignment(PcrConditions());
    std::size_t k = 0;
    for (auto _ : state) {
        const auto& result = alignment.Hairpin(oligos[k % 256]);
        benchmark::DoNotOptimize(result.freeEnergy);
        ++k;
    }
}
BENCHMARK(BM_HairpinOf25mer);

double ChildrenCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// ntthal as a process per case; the time reported is the CPU it used itself.
void RunNtthal(benchmark::State& state, bool hairpin)
{
    constexpr const char* ntthal = "/usr/bin/ntthal";
    if (access(ntthal, X_OK) != 0) {
        state.SkipWithError("/usr/bin/ntthal is not installed");
        return;
    }
    const std::vector<std::string> oligos = Oligos(256, 25);
    std::size_t k = 0;
    for (auto _ : state) {
        const double before = ChildrenCpuSeconds();
        const pid_t child = fork();
        if (child == 0) {
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
            const std::string& first = oligos[k % 256];
            const std::string& second = oligos[(k + 1) % 256];
            if (hairpin)
                execl(ntthal, ntthal, "-a", "HAIRPIN", "-r", "-s1", first.c_str(), static_cast<char*>(nullptr));
            else
                execl(ntthal, ntthal, "-r", "-s1", first.c_str(), "-s2", second.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        state.SetIterationTime(ChildrenCpuSeconds() - before);
        ++k;
    }
}

void BM_NtthalDimerOf25mersCpu(benchmark::State& state) { RunNtthal(state, false); }
BENCHMARK(BM_NtthalDimerOf25mersCpu)->UseManualTime()->Iterations(200);

void BM_NtthalHairpinOf25merCpu(benchmark::State& state) { RunNtthal(state, true); }
BENCHMARK(BM_NtthalHairpinOf25merCpu)->UseManualTime()->Iterations(200);

// The self dimer bound of 20-mers worked whole, each oligo loaded anew, as a search's candidates ask.
void BM_SelfDimerBoundOf20mers(benchmark::State& state)
{
    const std::vector<std::string> oligos = Oligos(256, 20);
    SelfDimerBound bound(PcrConditions());
    std::size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bound.Of(oligos[k % 256], -std::numeric_limits<double>::infinity()));
        ++k;
    }
}
BENCHMARK(BM_SelfDimerBoundOf20mers);

}  // namespace
