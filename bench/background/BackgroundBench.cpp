// Indexing a background and finding the products of 100 primer pairs in it. The pairs are taken
// from the background itself, 250 bases apart, so that each makes at least one product.

#include "background/PBackgroundReader.h"
#include "background/POffTargetFinder.h"
#include "store/PSilentProgress.h"
#include "support/TemporaryFolder.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <random>

namespace {

constexpr std::size_t kLineLength = 60;

std::string RandomBases(std::size_t length, std::mt19937& random)
{
    std::string bases(length, 'A');
    for (char& base : bases)
        base = "ACGT"[random() % 4];
    return bases;
}

// One FASTA file of the given megabases in ten records, made once for each size.
class Genomes {
public:
    const std::string& Of(std::size_t megabases)
    {
        auto found = itsFiles.find(megabases);
        if (found != itsFiles.end())
            return found->second;
        std::string path = itsFolder.PathOf("genome" + std::to_string(megabases) + ".fa");
        std::ofstream out(path);
        std::mt19937 random(static_cast<unsigned>(megabases));
        for (int record = 0; record < 10; ++record) {
            out << ">chr" << record << "\n";
            std::string bases = RandomBases(megabases * 100000, random);
            for (std::size_t i = 0; i < bases.size(); i += kLineLength)
                out << bases.substr(i, kLineLength) << "\n";
        }
        return itsFiles.emplace(megabases, path).first->second;
    }

private:
    TemporaryFolder itsFolder;
    std::map<std::size_t, std::string> itsFiles;
};

Genomes& TheGenomes()
{
    static Genomes genomes;
    return genomes;
}

PBackgroundIndex IndexOf(std::size_t megabases)
{
    PBackgroundReader reader;
    PSilentProgress progress;
    reader.Read({TheGenomes().Of(megabases)}, progress);
    return std::move(reader.Index());
}

std::string BasesOf(const PBackgroundIndex& index, std::uint64_t from, std::size_t length)
{
    std::string bases;
    for (std::size_t i = 0; i < length; ++i)
        bases += "ACGT"[index.BasesAt(from + i) & 3];
    return bases;
}

std::string ReverseComplement(const std::string& bases)
{
    std::string out(bases.rbegin(), bases.rend());
    for (char& base : out)
        base = "TGCA"[std::string("ACGT").find(base)];
    return out;
}

void IndexBackground(benchmark::State& state)
{
    auto megabases = static_cast<std::size_t>(state.range(0));
    TheGenomes().Of(megabases);
    for (auto _ : state)
        benchmark::DoNotOptimize(IndexOf(megabases).BaseCount());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * megabases * 1000000));
}
BENCHMARK(IndexBackground)->Arg(5)->Arg(100)->Unit(benchmark::kMillisecond);

void HundredPairs(benchmark::State& state)
{
    PBackgroundIndex index = IndexOf(static_cast<std::size_t>(state.range(0)));
    std::vector<POffTargetFinder::PrimerPair> pairs;
    for (std::uint64_t i = 0; i < 100; ++i) {
        std::uint64_t at = 1000 + i * (index.BaseCount() / 101);
        pairs.emplace_back(BasesOf(index, at, 20), ReverseComplement(BasesOf(index, at + 230, 20)));
    }
    POffTargetFinder finder(index, POffTargetLimits{});
    std::size_t products = 0;
    for (auto _ : state)
        for (const std::vector<POffTargetProduct>& ofPair : finder.FindAll(pairs))
            products += ofPair.size();
    state.counters["products"] = static_cast<double>(products) / static_cast<double>(state.iterations());
}
BENCHMARK(HundredPairs)->Arg(5)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace
