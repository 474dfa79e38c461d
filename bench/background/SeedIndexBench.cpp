// Off-target products against a large background, through the table of its words and by the
// scan, side by side in one run, on a synthetic genome with a mammal's share of repeats (made
// once from a fixed seed). Its size in megabases is VANTIRO_BENCH_GENOME_MB, 100 unless set
// (3100 for a human-sized genome: about 4 GB of disk for the genome and 6 GB for its cache).
// With VANTIRO_BENCH_FOLDER set, the genome and its cache are kept there between runs, so that
// a run filtered past IndexGenome starts from the cache.
//
// - IndexGenome: the index and the table of words built in a child process from a new cache
//   folder, with how far the child's memory rose (peak_mb) and that a base of the genome
//   (peak_bytes_a_base, at most 1.5 as the README promises);
// - CheckCache: a later start taking both from the cache;
// - OffTargets: the products of the 100 best pairs of 50 kb searches of the genome's own pieces;
// - WholeSearch: the automatic search of a 50 kb piece with the background rating pairs down;
// - Batch: VANTIRO_BENCH_TARGETS searches (1000 unless set) of 1 kb pieces, sharing one loaded
//   background as `vantiro batch` does; with two_best, searching the background for as few pairs
//   as tell the two best, which is all the batch reads.
// Each of the last three by the scan (/0) and with the table, used where it costs less (/1);
// OffTargets also through the table whatever it costs (/2), and checks that all give the same
// products, product for product.

#include "background/PBackgroundCache.h"
#include "background/PLoadedBackground.h"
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
#include "support/ChildMeasure.h"
#include "support/SilentMessages.h"
#include "support/SyntheticGenome.h"
#include "support/TemporaryFolder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

namespace {

constexpr std::size_t kPairs = 100;
constexpr std::size_t kSearchLength = 50000;
constexpr std::size_t kTargetLength = 1000;

std::uint64_t FromEnvironment(const char* name, std::uint64_t otherwise)
{
    const char* value = std::getenv(name);
    return value != nullptr && std::atoll(value) > 0 ? static_cast<std::uint64_t>(std::atoll(value)) : otherwise;
}

// The genome, its cache, and the background loaded with and without its table of words.
class Background {
public:
    Background()
    {
        const std::uint64_t megabases = FromEnvironment("VANTIRO_BENCH_GENOME_MB", 100);
        itsBases = megabases * 1000000;
        const char* kept = std::getenv("VANTIRO_BENCH_FOLDER");
        if (kept != nullptr && *kept != '\0')
            itsRoot = std::filesystem::path(kept) / (std::to_string(megabases) + "mb");
        else
            itsRoot = itsFolder.emplace().Folder();
        std::filesystem::create_directories(itsRoot);
        itsGenome = (itsRoot / "genome.fa").string();
        if (!std::filesystem::exists(itsGenome)) {
            // Made aside first: a run stopped halfway must not leave a short genome to be kept.
            const std::string making = itsGenome + ".making";
            SyntheticGenome::Write(making, itsBases, 3100);
            std::filesystem::rename(making, itsGenome);
        }
    }
    const std::string& Genome() const { return itsGenome; }
    std::uint64_t Bases() const { return itsBases; }
    std::filesystem::path CacheFolder() const { return itsRoot / "cache"; }
    // Loaded once; with seeds false, without its table, so that the finder scans.
    PLoadedBackground& Loaded(bool seeds)
    {
        std::unique_ptr<PLoadedBackground>& loaded = seeds ? itsWithSeeds : itsWithout;
        if (loaded == nullptr) {
            loaded = std::make_unique<PLoadedBackground>(
                CacheFolder(), seeds ? PBackgroundCache::kSeedMinBases : PBackgroundIndex::kMaxBases + 1);
            PSilentProgress silent;
            loaded->Obtain({itsGenome}, silent);
        }
        return *loaded;
    }
    std::shared_ptr<const PBackgroundIndex> Index(bool seeds)
    {
        PSilentProgress silent;
        return Loaded(seeds).Obtain({itsGenome}, silent).index;
    }

private:
    std::optional<TemporaryFolder> itsFolder;
    std::filesystem::path itsRoot;
    std::string itsGenome;
    std::uint64_t itsBases = 0;
    std::unique_ptr<PLoadedBackground> itsWithSeeds;
    std::unique_ptr<PLoadedBackground> itsWithout;
};

Background& TheBackground()
{
    static Background background;
    return background;
}

std::string BasesOf(const PBackgroundIndex& index, std::uint64_t from, std::size_t length)
{
    std::string bases;
    for (std::size_t i = 0; i < length; ++i)
        bases += (index.UnknownAt(from + i) & 1) != 0 ? 'N' : "ACGT"[index.BasesAt(from + i) & 3];
    return bases;
}

std::string Complement(const std::string& bases)
{
    std::string out = bases;
    for (char& base : out)
        base = base == 'A' ? 'T' : base == 'T' ? 'A' : base == 'C' ? 'G' : base == 'G' ? 'C' : 'N';
    return out;
}

std::unique_ptr<PSearchEngine> SearchOf(const std::string& bases, PSearchProgress& progress, const PSearchCriteria& criteria,
                                        PPrimerDesignDoc*& document)
{
    static PPreferences preferences = [] {
        PPreferences made = PPreferences::MakeDefaults();
        made.ApplyAnalysisConditions();
        return made;
    }();
    static SilentMessages messages;
    static PHeadlessDesignHost host{nullptr};
    PDesignSource source;
    source.sequence = bases;
    source.antisense = Complement(bases);
    document = new PPrimerDesignDoc(source, preferences, host, messages);
    return std::make_unique<PSearchEngine>(*document, std::make_unique<PSearchCriteria>(criteria), progress);
}

// The first 100 pairs of searches of 50 kb pieces, best first.
std::vector<POffTargetFinder::PrimerPair> SearchedPairs(const PBackgroundIndex& index)
{
    std::vector<POffTargetFinder::PrimerPair> pairs;
    for (std::uint64_t from = 100000; pairs.size() < kPairs && from + kSearchLength <= index.BaseCount();
         from += 1000000) {
        PHeadlessSearchProgress progress;
        PPrimerDesignDoc* document = nullptr;
        std::unique_ptr<PSearchEngine> search =
            SearchOf(BasesOf(index, from, kSearchLength), progress, PSearchCriteria::MakeDefault(), document);
        search->Run();
        if (search->GetResults().pairs != nullptr)
            for (const RWCollectable* item : *search->GetResults().pairs) {
                if (pairs.size() == kPairs)
                    break;
                const auto& pair = *static_cast<const PPair*>(item);
                pairs.emplace_back(pair.GetSense()->GetSequence().str(), pair.GetAntisense()->GetSequence().str());
            }
        search.reset();
        delete document;
    }
    return pairs;
}

void IndexGenome(benchmark::State& state)
{
    const std::string genome = TheBackground().Genome();
    const std::filesystem::path cache = TheBackground().CacheFolder();
    for (auto _ : state) {
        std::filesystem::remove_all(cache);
        ChildMeasure::Cost cost = ChildMeasure::Run(
            [&] {
                PBackgroundCache building(cache);
                PBackgroundIndex index;
                PSilentProgress silent;
                return building.Obtain({genome}, silent, index) == PBackgroundCache::Outcome::kBuilt
                    && index.Seeds() != nullptr;
            },
            3600);
        if (!cost.finished || cost.answer != 1)
            state.SkipWithError("the index and its table of words were not built");
        state.counters["peak_mb"] = static_cast<double>(cost.memoryGrowth) / (1 << 20);
        state.counters["peak_bytes_a_base"] =
            static_cast<double>(cost.memoryGrowth) / static_cast<double>(TheBackground().Bases());
    }
}
BENCHMARK(IndexGenome)->Iterations(1)->Unit(benchmark::kSecond);

void CheckCache(benchmark::State& state)
{
    const std::string genome = TheBackground().Genome();
    PSilentProgress silent;
    for (auto _ : state) {
        PBackgroundCache cache(TheBackground().CacheFolder());
        PBackgroundIndex index;
        if (cache.Obtain({genome}, silent, index) != PBackgroundCache::Outcome::kReused || index.Seeds() == nullptr)
            state.SkipWithError("the cache was not reused whole");
    }
}
BENCHMARK(CheckCache)->Unit(benchmark::kMillisecond);

void OffTargets(benchmark::State& state)
{
    std::shared_ptr<const PBackgroundIndex> index = TheBackground().Index(true);
    static const std::vector<POffTargetFinder::PrimerPair> pairs = SearchedPairs(*index);
    const POffTargetFinder::Method methods[] = {POffTargetFinder::Method::kScan, POffTargetFinder::Method::kFastest,
                                                POffTargetFinder::Method::kLookUp};
    const POffTargetFinder::Method method = methods[state.range(0)];
    POffTargetFinder finder(*index, POffTargetLimits{}, method);
    std::vector<std::vector<POffTargetProduct>> found;
    for (auto _ : state)
        found = finder.FindAll(pairs);
    if (found != POffTargetFinder(*index, POffTargetLimits{}, POffTargetFinder::Method::kScan).FindAll(pairs))
        state.SkipWithError("the table and the scan gave different products");
    std::size_t products = 0;
    for (const std::vector<POffTargetProduct>& ofPair : found)
        products += ofPair.size();
    state.counters["pairs"] = static_cast<double>(pairs.size());
    state.counters["products"] = static_cast<double>(products);
}
BENCHMARK(OffTargets)->ArgName("table")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

PSearchCriteria CriteriaWithBackground()
{
    PSearchCriteria criteria = PSearchCriteria::MakeDefault();
    criteria.offTarget.files = {TheBackground().Genome()};
    criteria.offTarget.action = POffTargetSettings::kRateDown;
    return criteria;
}

// Searches of the pieces of the given length at each from, all sharing the loaded background.
std::size_t SearchPieces(bool seeds, const std::vector<std::uint64_t>& froms, std::size_t length,
                         bool twoBestOnly = false)
{
    PLoadedBackground& loaded = TheBackground().Loaded(seeds);
    std::shared_ptr<const PBackgroundIndex> index = TheBackground().Index(seeds);
    const PSearchCriteria criteria = CriteriaWithBackground();
    std::size_t pairs = 0;
    for (std::uint64_t from : froms) {
        PHeadlessSearchProgress progress;
        PPrimerDesignDoc* document = nullptr;
        std::unique_ptr<PSearchEngine> search = SearchOf(BasesOf(*index, from, length), progress, criteria, document);
        search->UseBackgrounds(loaded);
        if (twoBestOnly)
            search->ReadTwoBestPairsOnly();
        search->Run();
        pairs += PSearchResults::Count(search->GetResults().pairs);
        search.reset();
        delete document;
    }
    return pairs;
}

void WholeSearch(benchmark::State& state)
{
    const bool seeds = state.range(0) != 0;
    std::size_t pairs = 0;
    for (auto _ : state)
        pairs = SearchPieces(seeds, {2000000}, kSearchLength);
    state.counters["pairs"] = static_cast<double>(pairs);
}
BENCHMARK(WholeSearch)->ArgName("table")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void Batch(benchmark::State& state)
{
    const bool seeds = state.range(0) != 0;
    const bool twoBestOnly = state.range(1) != 0;
    const std::uint64_t targets = FromEnvironment("VANTIRO_BENCH_TARGETS", 1000);
    const std::uint64_t bases = TheBackground().Index(seeds)->BaseCount();
    std::vector<std::uint64_t> froms;
    for (std::uint64_t i = 0; i < targets; ++i)
        froms.push_back((i * 7919 + 1) * (bases / (targets * 7919 + 2)));
    std::size_t pairs = 0;
    for (auto _ : state)
        pairs = SearchPieces(seeds, froms, kTargetLength, twoBestOnly);
    state.counters["targets"] = static_cast<double>(targets);
    state.counters["pairs"] = static_cast<double>(pairs);
}
BENCHMARK(Batch)
    ->ArgNames({"table", "two_best"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace
