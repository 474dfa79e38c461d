// `vantiro batch` on a folder of 1,000 targets (real-looking templates of 2,000 bases, a FASTA
// file each), as the user runs it: one process over the folder, searching on every core. Without a
// background, and against a seeded genome with repeats (SyntheticGenome) whose index was built
// beforehand and lies in the page cache, so that the figures are those of a new process reading
// a warm index. The counters give the whole process's wall and CPU time, its peak resident size
// and the pages it faulted in. The genome's size in megabases is the argument (0: none);
// VANTIRO_BENCH_FOLDER keeps the genome and its index between runs.
#include "ChildProcessUsage.h"
#include "PTemplateMaker.h"

#include "support/SyntheticGenome.h"
#include "support/TemporaryFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kTargets = 1000;
constexpr std::size_t kBases = 2000;

class Workspace {
public:
    Workspace()
    {
        const char* kept = std::getenv("VANTIRO_BENCH_FOLDER");
        if (kept != nullptr && *kept != '\0')
            itsRoot = fs::path(kept) / "batch";
        else
            itsRoot = itsFolder.emplace().Folder();
        // A home folder whose data/ holds no table: the default settings.
        fs::create_directories(Home() / "data");
        fs::create_directories(Targets());
        for (int number = 0; number < kTargets; ++number) {
            const std::string name = "t" + std::to_string(1000 + number);
            const fs::path file = Targets() / (name + ".fa");
            if (!fs::exists(file))
                std::ofstream(file) << ">" << name << "\n" << PTemplateMaker::RealLooking(kBases, unsigned(number) + 1) << "\n";
        }
    }
    fs::path Home() const { return itsRoot / "home"; }
    fs::path Targets() const { return itsRoot / "targets"; }
    fs::path Report() const { return itsRoot / "report.txt"; }
    fs::path Cache() const { return itsRoot / "cache"; }
    // The genome of the megabases, made once.
    std::string Genome(std::uint64_t megabases) const
    {
        const fs::path genome = itsRoot / ("genome" + std::to_string(megabases) + ".fa");
        if (!fs::exists(genome)) {
            const std::string making = genome.string() + ".making";
            SyntheticGenome::Write(making, megabases * 1000000, 3100);
            fs::rename(making, genome);
        }
        return genome.string();
    }

private:
    std::optional<TemporaryFolder> itsFolder;
    fs::path itsRoot;
};

Workspace& TheWorkspace()
{
    static Workspace workspace;
    return workspace;
}

void Batch(benchmark::State& state)
{
    Workspace& workspace = TheWorkspace();
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::string> words = {VANTIRO_CLI, "batch", workspace.Targets().string(), "--report",
                                      workspace.Report().string(), "--home", workspace.Home().string()};
    const auto megabases = static_cast<std::uint64_t>(state.range(0));
    setenv("XDG_CACHE_HOME", workspace.Cache().string().c_str(), 1);
    if (megabases > 0) {
        const std::string genome = workspace.Genome(megabases);
        // Indexed first, as the cluster example's index rule does; then read once into the page cache.
        ChildProcessUsage::Of({VANTIRO_CLI, "pcr", "--forward", "ACGTACGTACGTACGTACGT", "--reverse",
                               "ACGTACGTACGTACGTACGT", genome});
        ChildProcessUsage::Of({VANTIRO_CLI, "pcr", "--forward", "ACGTACGTACGTACGTACGT", "--reverse",
                               "ACGTACGTACGTACGTACGT", genome});
        words.push_back("--background");
        words.push_back(genome);
    }
    ChildProcessUsage::Usage total;
    for (auto _ : state) {
        fs::remove(workspace.Report());
        const ChildProcessUsage::Usage run = ChildProcessUsage::Of(words);
        if (!run.ran) {
            state.SkipWithError("vantiro batch did not run");
            return;
        }
        total.wallMs += run.wallMs;
        total.cpuMs += run.cpuMs;
        total.peakResidentMb = std::max(total.peakResidentMb, run.peakResidentMb);
        total.minorFaults += run.minorFaults;
        total.majorFaults += run.majorFaults;
    }
    state.counters["wall_s"] = benchmark::Counter(total.wallMs / 1000.0, benchmark::Counter::kAvgIterations);
    state.counters["cpu_s"] = benchmark::Counter(total.cpuMs / 1000.0, benchmark::Counter::kAvgIterations);
    state.counters["peak_rss_MB"] = total.peakResidentMb;
    state.counters["minor_faults"] = benchmark::Counter(double(total.minorFaults), benchmark::Counter::kAvgIterations);
    state.counters["major_faults"] = benchmark::Counter(double(total.majorFaults), benchmark::Counter::kAvgIterations);
    state.counters["cores"] = cores;
    state.counters["goal_wall_s"] = 300;
}

}  // namespace

BENCHMARK(Batch)->Arg(0)->Arg(300)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
