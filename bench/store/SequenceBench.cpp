// Loading a 50,000-base GenBank file and translating it in the three reading frames.
#include "store/PCodonTableFile.h"
#include "store/PCodonTranslator.h"
#include "store/PSequenceDoc.h"
#include "mkdata/PCodonTableMaker.h"
#include "seqedit/POrganism.h"
#include "support/HeadlessSequenceDoc.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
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

} // namespace
