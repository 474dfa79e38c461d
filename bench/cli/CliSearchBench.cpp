// `vantiro search` on 1,000 random templates of 2,000 bases: once as one process over a
// multi-record FASTA file, once as 1,000 processes of one template each, each against
// primer3_core picking pairs on the same templates in one run (Boulder-IO input). The
// counters give the CPU time of each and its ratio to primer3_core's.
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

constexpr int kTemplates = 1000;
constexpr std::size_t kBases = 2000;

// The templates as one FASTA file, as a file each, and as primer3_core's records, in a
// folder of their own that goes with the object.
class Templates {
public:
    Templates() : folder(fs::temp_directory_path() / ("vantiro-cli-bench-" + std::to_string(getpid())))
    {
        // A home folder whose data/ holds no table: the default settings.
        fs::create_directories(folder / "data");
        std::ofstream all(AllPath()), boulder(BoulderPath());
        for (int number = 0; number < kTemplates; ++number) {
            const std::string bases = PTemplateMaker::Random(kBases, unsigned(number) + 1);
            const std::string record = ">t" + std::to_string(number) + "\n" + bases + "\n";
            all << record;
            std::ofstream(OnePath(number)) << record;
            boulder << "SEQUENCE_ID=t" << number << "\nSEQUENCE_TEMPLATE=" << bases
                    << "\nPRIMER_TASK=generic\nPRIMER_PICK_LEFT_PRIMER=1\nPRIMER_PICK_RIGHT_PRIMER=1\n"
                       "PRIMER_MIN_SIZE=18\nPRIMER_OPT_SIZE=20\nPRIMER_MAX_SIZE=22\n"
                       "PRIMER_PRODUCT_SIZE_RANGE=100-500\n=\n";
        }
    }
    ~Templates()
    {
        std::error_code error;
        fs::remove_all(folder, error);
    }

    std::string AllPath() const { return (folder / "all.fa").string(); }
    std::string BoulderPath() const { return (folder / "all.boulder").string(); }
    std::string OnePath(int number) const { return (folder / ("t" + std::to_string(number) + ".fa")).string(); }
    // A home folder without tables: the default preferences and criteria.
    std::string Home() const { return folder.string(); }

private:
    fs::path folder;
};

double Primer3(const Templates& templates)
{
    return ChildProcessCpu::Of({"/usr/bin/primer3_core"}, templates.BoulderPath());
}

void Report(benchmark::State& state, double ours, double primer3)
{
    state.counters["cpu_ms"] = benchmark::Counter(ours, benchmark::Counter::kAvgIterations);
    state.counters["primer3_cpu_ms"] = benchmark::Counter(primer3, benchmark::Counter::kAvgIterations);
    state.counters["times_primer3"] = primer3 > 0 ? ours / primer3 : 0;
}

void OneProcess(benchmark::State& state)
{
    const Templates templates;
    double ours = 0, primer3 = 0;
    for (auto _ : state) {
        const double run = ChildProcessCpu::Of({VANTIRO_CLI, "search", templates.AllPath(), "--home", templates.Home()},
                                                 "/dev/null");
        const double reference = Primer3(templates);
        if (run < 0 || reference < 0) {
            state.SkipWithError("vantiro search or primer3_core did not run");
            return;
        }
        ours += run;
        primer3 += reference;
    }
    Report(state, ours, primer3);
}

void ProcessPerTemplate(benchmark::State& state)
{
    const Templates templates;
    double ours = 0, primer3 = 0;
    for (auto _ : state) {
        for (int number = 0; number < kTemplates; ++number) {
            const double run =
                ChildProcessCpu::Of({VANTIRO_CLI, "search", templates.OnePath(number), "--home", templates.Home()}, "/dev/null");
            if (run < 0) {
                state.SkipWithError("vantiro search did not run");
                return;
            }
            ours += run;
        }
        const double reference = Primer3(templates);
        if (reference < 0) {
            state.SkipWithError("primer3_core did not run");
            return;
        }
        primer3 += reference;
    }
    Report(state, ours, primer3);
}

}  // namespace

BENCHMARK(OneProcess)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(ProcessPerTemplate)->Iterations(1)->Unit(benchmark::kSecond);
