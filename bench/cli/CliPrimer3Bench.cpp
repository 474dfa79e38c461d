// `vantiro primer3` and primer3_core side by side on the same Boulder-IO input: 1,000 records of
// random 1,000-base templates picking pairs, each program one process over all of them. The
// counters give the CPU time of each and its ratio to primer3_core's (the aim: 0.2 or less).
#include "ChildProcessCpu.h"
#include "PTemplateMaker.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kRecords = 1000;
constexpr std::size_t kBases = 1000;

// The records in a folder of their own that goes with the object; the folder is also a home
// folder without tables (the default preferences and criteria).
class Records {
public:
    Records() : folder(fs::temp_directory_path() / ("vantiro-primer3-bench-" + std::to_string(getpid())))
    {
        // A home folder whose data/ holds no table: the default settings.
        fs::create_directories(folder / "data");
        std::ofstream boulder(Path());
        for (int number = 0; number < kRecords; ++number)
            boulder << "SEQUENCE_ID=t" << number
                    << "\nSEQUENCE_TEMPLATE=" << PTemplateMaker::Random(kBases, unsigned(number) + 1)
                    << "\nPRIMER_TASK=generic\nPRIMER_MIN_SIZE=18\nPRIMER_OPT_SIZE=20\nPRIMER_MAX_SIZE=22\n"
                       "PRIMER_PRODUCT_SIZE_RANGE=100-500\n=\n";
    }
    ~Records()
    {
        std::error_code error;
        fs::remove_all(folder, error);
    }
    Records(const Records&) = delete;
    Records& operator=(const Records&) = delete;

    std::string Path() const { return (folder / "records.boulder").string(); }
    std::string Home() const { return folder.string(); }

private:
    fs::path folder;
};

void SideBySide(benchmark::State& state)
{
    const Records records;
    double ours = 0, primer3 = 0;
    for (auto _ : state) {
        const double run = ChildProcessCpu::Of({VANTIRO_CLI, "primer3", "--home", records.Home()}, records.Path());
        const double reference = ChildProcessCpu::Of({"/usr/bin/primer3_core"}, records.Path());
        if (run < 0 || reference < 0) {
            state.SkipWithError("vantiro primer3 or primer3_core did not run");
            return;
        }
        ours += run;
        primer3 += reference;
    }
    state.counters["cpu_ms"] = benchmark::Counter(ours, benchmark::Counter::kAvgIterations);
    state.counters["primer3_cpu_ms"] = benchmark::Counter(primer3, benchmark::Counter::kAvgIterations);
    state.counters["times_primer3"] = primer3 > 0 ? ours / primer3 : 0;
}

}  // namespace

BENCHMARK(SideBySide)->Iterations(1)->Unit(benchmark::kSecond);
