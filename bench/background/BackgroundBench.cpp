// Indexing a background, taking its index again from the cache, and finding the products of 100
// primer pairs in it, on random sequence of 5 and 100 megabases in ten records. The pairs are
// the first 100 that the automatic pair search with the default criteria gives on 50,000-base
// pieces of the background itself (each makes at least its own product); the older set, 100
// pairs of 20-base pieces 250 bases apart spread over the whole background, is kept beside
// them. primersearch is timed on the 5 Mb work with the same pairs and the same three
// mismatches (17 % of a primer of 18 to 23 bases, rounded down as it does).

#include "background/PBackgroundCache.h"
#include "background/PBackgroundReader.h"
#include "background/POffTargetFinder.h"
#include "cli/PHeadlessDesignHost.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "search/PHeadlessSearchProgress.h"
#include "search/PPrimerDesignDoc.h"
#include "search/PSearchCriteria.h"
#include "search/PSearchEngine.h"
#include "store/PPreferences.h"
#include "store/PSilentProgress.h"
#include "support/SilentMessages.h"
#include "support/TemporaryFolder.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

namespace {

constexpr std::size_t kLineLength = 60;
constexpr std::size_t kPairs = 100;
constexpr const char* kPrimersearch = "/usr/bin/primersearch";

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
    std::string PathOf(const std::string& name) const { return itsFolder.PathOf(name); }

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

std::string Complement(const std::string& bases)
{
    std::string out = bases;
    for (char& base : out)
        base = "TGCA"[std::string("ACGT").find(base)];
    return out;
}

// The pairs of the automatic search on the 50,000 bases from `from` on, best first.
std::vector<POffTargetFinder::PrimerPair> SearchedPairs(const PBackgroundIndex& index, std::uint64_t from)
{
    PPreferences preferences = PPreferences::MakeDefaults();
    preferences.ApplyAnalysisConditions();
    SilentMessages messages;
    PHeadlessDesignHost host{nullptr};
    PDesignSource source;
    source.sequence = BasesOf(index, from, 50000);
    source.antisense = Complement(source.sequence);
    PPrimerDesignDoc document(source, preferences, host, messages);
    PHeadlessSearchProgress progress;
    PSearchEngine search(document, std::make_unique<PSearchCriteria>(PSearchCriteria::MakeDefault()), progress);
    search.Run();
    std::vector<POffTargetFinder::PrimerPair> pairs;
    if (search.GetResults().pairs == nullptr)
        return pairs;
    for (const RWCollectable* item : *search.GetResults().pairs) {
        const auto& pair = *static_cast<const PPair*>(item);
        pairs.emplace_back(pair.GetSense()->GetSequence().str(), pair.GetAntisense()->GetSequence().str());
    }
    return pairs;
}

std::vector<POffTargetFinder::PrimerPair> SearchedPairs(const PBackgroundIndex& index)
{
    std::vector<POffTargetFinder::PrimerPair> pairs;
    for (std::uint64_t from = 100000; pairs.size() < kPairs && from + 50000 <= index.BaseCount(); from += 1000000) {
        std::vector<POffTargetFinder::PrimerPair> more = SearchedPairs(index, from);
        more.resize(std::min(more.size(), kPairs - pairs.size()));
        pairs.insert(pairs.end(), more.begin(), more.end());
    }
    return pairs;
}

std::vector<POffTargetFinder::PrimerPair> SpreadPairs(const PBackgroundIndex& index)
{
    std::vector<POffTargetFinder::PrimerPair> pairs;
    for (std::uint64_t i = 0; i < kPairs; ++i) {
        std::uint64_t at = 1000 + i * (index.BaseCount() / (kPairs + 1));
        pairs.emplace_back(BasesOf(index, at, 20), ReverseComplement(BasesOf(index, at + 230, 20)));
    }
    return pairs;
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

// The index taken again from its cache file: mapped and its checksum verified, not copied.
void ReuseCachedIndex(benchmark::State& state)
{
    std::vector<std::filesystem::path> files = {TheGenomes().Of(static_cast<std::size_t>(state.range(0)))};
    PBackgroundCache cache(TheGenomes().PathOf("cache"));
    PSilentProgress progress;
    PBackgroundIndex built;
    cache.Obtain(files, progress, built);
    for (auto _ : state) {
        PBackgroundIndex index;
        if (cache.Obtain(files, progress, index) != PBackgroundCache::Outcome::kReused)
            state.SkipWithError("the cached index was not reused");
        benchmark::DoNotOptimize(index.BaseCount());
    }
}
BENCHMARK(ReuseCachedIndex)->Arg(5)->Arg(100)->Unit(benchmark::kMillisecond);

void FindPairs(benchmark::State& state, bool searched)
{
    PBackgroundIndex index = IndexOf(static_cast<std::size_t>(state.range(0)));
    std::vector<POffTargetFinder::PrimerPair> pairs = searched ? SearchedPairs(index) : SpreadPairs(index);
    POffTargetFinder finder(index, POffTargetLimits{});
    std::size_t products = 0;
    // The processor time of all threads together: the work itself, however busy the machine is.
    std::clock_t start = std::clock();
    for (auto _ : state)
        for (const std::vector<POffTargetProduct>& ofPair : finder.FindAll(pairs))
            products += ofPair.size();
    state.counters["all_cores_ms"] = 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC
        / static_cast<double>(state.iterations());
    state.counters["pairs"] = static_cast<double>(pairs.size());
    state.counters["products"] = static_cast<double>(products) / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(FindPairs, searched, true)->Arg(5)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindPairs, spread, false)->Arg(5)->Arg(100)->Unit(benchmark::kMillisecond);

// The same 100 searched pairs against 5 Mb, by primersearch: one run of the program each time.
void Primersearch(benchmark::State& state)
{
    if (!std::filesystem::exists(kPrimersearch)) {
        state.SkipWithError("primersearch is not installed (Debian package emboss)");
        return;
    }
    std::string genome = TheGenomes().Of(5);
    std::string primers = TheGenomes().PathOf("primers.txt");
    std::string report = TheGenomes().PathOf("report.txt");
    {
        std::ofstream out(primers);
        std::size_t n = 0;
        for (const auto& [forward, reverse] : SearchedPairs(IndexOf(5)))
            out << "pair" << ++n << " " << forward << " " << reverse << "\n";
    }
    std::string command = std::string(kPrimersearch) + " -auto -seqall " + genome + " -infile " + primers
        + " -mismatchpercent 17 -outfile " + report + " 2>/dev/null";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("primersearch failed");
}
BENCHMARK(Primersearch)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
