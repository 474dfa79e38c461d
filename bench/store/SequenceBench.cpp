// Loading a 50,000-base GenBank file and translating it in the three reading frames; opening
// a FASTA file of 203 MB, of which 50,000 bases are kept, and one of 278 MB, which is too large
// to be read, with the memory each takes.
#include "store/PCodonTableFile.h"
#include "store/PCodonTranslator.h"
#include "store/PSequenceDoc.h"
#include "mkdata/PCodonTableMaker.h"
#include "seqedit/POrganism.h"
#include "support/HeadlessSequenceDoc.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr std::size_t kBases = 50000;

std::string RandomBases(std::size_t count)
{
    std::string bases;
    unsigned state = 12345;
    for (std::size_t i = 0; i < count; ++i) {
        state = state * 1103515245u + 12345u;
        bases += "acgt"[(state >> 16) & 3];
    }
    return bases;
}

std::string GenBankText(const std::string& bases)
{
    std::string text = "LOCUS       BENCH50K   50000 bp    DNA     linear   SYN 01-JAN-2020\n"
                       "DEFINITION  Generated sequence for the loading benchmark.\nORIGIN\n";
    for (std::size_t i = 0; i < bases.size(); i += 60) {
        char number[32];
        std::snprintf(number, sizeof number, "%9zu", i + 1);
        text += number;
        for (std::size_t j = i; j < std::min(i + 60, bases.size()); j += 10)
            text += " " + bases.substr(j, 10);
        text += "\n";
    }
    return text + "//\n";
}

// The standard code as the program reads it: CODON.TBL made from the shipped source.
std::unique_ptr<POrganism> StandardCode()
{
    char folder[] = "/tmp/vantiro-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr)
        throw std::runtime_error("no temporary folder");
    const std::filesystem::path table = std::filesystem::path(folder) / "CODON.TBL";
    std::string error;
    if (!PCodonTableMaker().Make(VANTIRO_SOURCE_DATA, table, error))
        throw std::runtime_error(error);
    auto standard = PCodonTableFile::ReadStandard(table.string());
    std::filesystem::remove_all(folder);
    if (!standard || !*standard)
        throw std::runtime_error("no standard code");
    return std::move(*standard);
}

void LoadGenBank50k(benchmark::State& state)
{
    const std::string text = GenBankText(RandomBases(kBases));
    for (auto _ : state) {
        HeadlessSequenceDoc headless(PSequenceDoc::kDNA);
        headless.ImportFile("/bench/BENCH50K.seq", text);
        if (headless.Doc().GetViewText(0).size() != kBases)
            state.SkipWithError("the sequence did not load whole");
        benchmark::DoNotOptimize(headless.Doc().GetAntisense().data());
    }
}
BENCHMARK(LoadGenBank50k)->Unit(benchmark::kMillisecond);

void TranslateThreeFrames50k(benchmark::State& state)
{
    const std::unique_ptr<POrganism> standard = StandardCode();
    std::string bases = RandomBases(kBases);
    for (char& base : bases)
        base = static_cast<char>(base - 'a' + 'A');
    for (auto _ : state) {
        for (std::size_t frame = 1; frame <= 3; ++frame) {
            const std::string protein = PCodonTranslator::Translate(bases, standard.get(), frame, false);
            benchmark::DoNotOptimize(protein.data());
        }
    }
}
BENCHMARK(TranslateThreeFrames50k)->Unit(benchmark::kMillisecond);

// A file in the temporary folder for the benchmarks that open files, removed at the end.
class BenchFile {
public:
    explicit BenchFile(const std::string& name) : path(std::filesystem::temp_directory_path() / name)
    {
        path += "-" + std::to_string(getpid());
    }
    ~BenchFile() { std::filesystem::remove(path); }
    BenchFile(const BenchFile&) = delete;
    BenchFile& operator=(const BenchFile&) = delete;

    std::filesystem::path path;
};

// One FASTA entry of random bases in lines of 60, written once.
const BenchFile& LargeFasta(std::size_t megabytes)
{
    static const BenchFile file("vantiro-bench-large.fa");
    if (!std::filesystem::exists(file.path)) {
        std::ofstream out(file.path, std::ios::binary);
        out << ">large generated sequence for the loading benchmark\n";
        const std::string bases = RandomBases(6000);
        std::string block;
        for (std::size_t i = 0; i < bases.size(); i += 60)
            block += bases.substr(i, 60) + "\n";
        for (std::size_t written = 0; written < (megabytes << 20); written += block.size())
            out << block;
    }
    return file;
}

double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void OpenLargeFasta(benchmark::State& state)
{
    const BenchFile& file = LargeFasta(static_cast<std::size_t>(state.range(0)));
    const double peakBefore = PeakMegabytes();
    std::size_t kept = 0;
    for (auto _ : state) {
        HeadlessSequenceDoc headless(PSequenceDoc::kDNA);
        headless.ImportPath(file.path.string());
        kept = headless.Doc().GetViewText(0).size();
    }
    state.counters["bases_kept"] = static_cast<double>(kept);
    state.counters["peak_growth_MB"] = PeakMegabytes() - peakBefore;
}
BENCHMARK(OpenLargeFasta)->Arg(203)->Unit(benchmark::kMillisecond)->Iterations(3);

// A file over the size a sequence file may have: sparse, it takes no room on the disk.
void RefuseOversizedFile(benchmark::State& state)
{
    const BenchFile file("vantiro-bench-oversized.fa");
    std::ofstream(file.path, std::ios::binary) << ">oversized\n";
    std::filesystem::resize_file(file.path, static_cast<std::uintmax_t>(state.range(0)) << 20);
    const double peakBefore = PeakMegabytes();
    for (auto _ : state) {
        HeadlessSequenceDoc headless(PSequenceDoc::kDNA);
        headless.ImportPath(file.path.string());
        if (!headless.Doc().GetViewText(0).empty())
            state.SkipWithError("the oversized file was loaded");
    }
    state.counters["peak_growth_MB"] = PeakMegabytes() - peakBefore;
}
BENCHMARK(RefuseOversizedFile)->Arg(278)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
