#include "background/POffTargetFinder.h"

#include "background/PAllCores.h"
#include "background/PBackgroundIndex.h"
#include "background/PSeedSearch.h"
#include "background/PSeedTable.h"
#include "store/PProgressMeter.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <span>
#include <thread>
#include <tuple>

namespace {

int CodeOfBase(char base)
{
    switch (base) {
    case 'A': case 'a': return 0;
    case 'C': case 'c': return 1;
    case 'G': case 'g': return 2;
    case 'T': case 't': return 3;
    default: return -1;
    }
}

// The even bits of the bases [from, to) of a 32-base chunk.
std::uint64_t EvenBitsOf(int from, int to)
{
    std::uint64_t mask = 0;
    for (int i = from; i < to; ++i)
        mask |= std::uint64_t{1} << (2 * i);
    return mask;
}

// The bits set in a word whose odd bits are clear: each pair of bits already holds its count.
int EvenBitsIn(std::uint64_t bits)
{
    bits = (bits & 0x3333333333333333ull) + ((bits >> 2) & 0x3333333333333333ull);
    bits = (bits + (bits >> 4)) & 0x0f0f0f0f0f0f0f0full;
    return static_cast<int>((bits * 0x0101010101010101ull) >> 56);
}

// A core's nanoseconds for scanning a base, as PSeedSearch's costs count them: measured with the
// primers of 100 pairs on 100 Mbases, where the scan and the look-ups take about as long.
constexpr double kScanNsPerBase = 2.5;

// Backgrounds are cut into stretches of at least this many bases, so that a small one is scanned
// without starting a thread.
constexpr std::uint64_t kShortestStretch = std::uint64_t{1} << 16;

void RunSpread(std::size_t count, const std::function<void(std::size_t)>& task)
{
    PAllCores::Run(count, [&task](std::uint64_t i) { task(static_cast<std::size_t>(i)); });
}

// As RunSpread, with the tasks done shown on the meter by the calling thread, which alone may
// touch it; once Cancel is pressed no further task starts. False when cancelled.
bool RunSpreadShown(std::size_t count, const std::function<void(std::size_t)>& task, PProgressMeter& meter)
{
    meter.SetTotal(count);
    std::mutex lock;
    std::condition_variable taskDone;
    std::size_t done = 0;
    std::atomic<bool> cancelled{false};
    std::exception_ptr failure;
    std::jthread worker([&] {
        try {
            RunSpread(count, [&](std::size_t i) {
                if (!cancelled)
                    task(i);
                std::lock_guard guard(lock);
                ++done;
                taskDone.notify_one();
            });
        } catch (...) {
            failure = std::current_exception();
        }
        std::lock_guard guard(lock);
        done = count;
        taskDone.notify_one();
    });
    std::unique_lock waiting(lock);
    while (done < count) {
        taskDone.wait_for(waiting, std::chrono::milliseconds(50));
        std::size_t shown = done;
        waiting.unlock();
        meter.SetValue(shown);
        if (!meter.IsRunning())
            cancelled = true;
        waiting.lock();
    }
    waiting.unlock();
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
    // A Cancel pressed as the last task ended is seen too.
    meter.SetValue(count);
    return !cancelled && meter.IsRunning();
}

} // namespace

// A primer's bases as they read on the plus strand at its site, with the bases that must match
// exactly: its own letters for a site on the plus strand (3' end last), its reverse complement
// for one on the minus strand (3' end first).
class POffTargetFinder::Pattern {
public:
    Pattern(const std::string& primer, bool minusStrand, int threePrimeExact)
        : itsLength(static_cast<int>(primer.size()))
    {
        for (int i = 0; i < itsLength; ++i) {
            int code = minusStrand ? 3 - CodeOfBase(primer[itsLength - 1 - i]) : CodeOfBase(primer[i]);
            itsBases[i / 32] |= static_cast<std::uint64_t>(code) << (2 * (i % 32));
        }
        int exact = std::min(threePrimeExact, itsLength);
        int exactFrom = minusStrand ? 0 : itsLength - exact;
        for (int chunk = 0; chunk < 2; ++chunk) {
            int low = 32 * chunk;
            int high = std::min(itsLength, low + 32);
            itsCovered[chunk] = high > low ? EvenBitsOf(0, high - low) : 0;
            int exactLow = std::max(exactFrom, low), exactHigh = std::min(exactFrom + exact, high);
            itsExact[chunk] = exactHigh > exactLow ? EvenBitsOf(exactLow - low, exactHigh - low) : 0;
        }
    }

    int Length() const { return itsLength; }
    // Its bases, 0 to 3 for A, C, G and T, and a bit for each that must match.
    std::vector<std::uint8_t> Codes() const
    {
        std::vector<std::uint8_t> codes;
        for (int i = 0; i < itsLength; ++i)
            codes.push_back(static_cast<std::uint8_t>((itsBases[i / 32] >> (2 * (i % 32))) & 3));
        return codes;
    }
    std::uint64_t ExactBits() const
    {
        std::uint64_t bits = 0;
        for (int i = 0; i < itsLength; ++i)
            if ((itsExact[i / 32] >> (2 * (i % 32))) & 1)
                bits |= std::uint64_t{1} << i;
        return bits;
    }
    // The width bases from offset on, two bits each, as the index holds them.
    std::uint32_t KeyAt(int offset, int width) const
    {
        std::uint32_t key = 0;
        for (int i = 0; i < width; ++i) {
            int at = offset + i;
            key |= static_cast<std::uint32_t>((itsBases[at / 32] >> (2 * (at % 32))) & 3) << (2 * i);
        }
        return key;
    }

    // The mismatches at position, or -1 when more than allowed or any in the exact bases. Most
    // places fail on the bases alone, without a look at the plane of unknown bases.
    int MismatchesAt(const PBackgroundIndex& index, std::uint64_t position, int allowed) const
    {
        return Mismatches(index, position, allowed, false) < 0 ? -1 : Mismatches(index, position, allowed, true);
    }

private:
    int Mismatches(const PBackgroundIndex& index, std::uint64_t position, int allowed, bool withUnknown) const
    {
        int mismatches = 0;
        for (int chunk = 0; chunk < 2 && itsCovered[chunk] != 0; ++chunk) {
            std::uint64_t at = position + 32 * static_cast<std::uint64_t>(chunk);
            std::uint64_t differ = index.BasesAt(at) ^ itsBases[chunk];
            std::uint64_t unknown = withUnknown ? index.UnknownAt(at) : 0;
            std::uint64_t wrong = (differ | (differ >> 1) | unknown) & itsCovered[chunk];
            if ((wrong & itsExact[chunk]) != 0)
                return -1;
            mismatches += EvenBitsIn(wrong);
        }
        return mismatches > allowed ? -1 : mismatches;
    }

    int itsLength;
    std::uint64_t itsBases[2] = {0, 0};
    std::uint64_t itsCovered[2] = {0, 0};
    std::uint64_t itsExact[2] = {0, 0};
};

// Seeds for finding sites without a look at every pattern at every base. A primer with at most
// m mismatches, cut into m + 1 pieces, matches one piece exactly; cut into (m + 1) / 2 pieces
// (rounded up), it matches one piece with at most one mismatch. Each piece's first `width`
// bases are a seed, filed under those bases (and, in the second way, under each of their
// variants with one base changed); the width is the shortest piece's, at most 8 (9 in the
// second way, whose variants fill the table more). The way with fewer chance hits on random
// sequence is taken: with three mismatches allowed, the second for primers of up to 31 bases,
// whose exact pieces would be too short to tell much. With pieces too short for either (more
// mismatches allowed than bases), the width is 0 and every pattern is tried everywhere.
class POffTargetFinder::SeedTable {
public:
    struct Seed {
        std::uint32_t pattern;
        std::uint32_t offset;
    };

    SeedTable(const std::vector<Pattern>& patterns, int maxMismatches)
    {
        int exactPieces = std::max(maxMismatches, 0) + 1, oneOffPieces = (exactPieces + 1) / 2;
        int shortest = kMaxPrimerLength;
        for (const Pattern& pattern : patterns)
            shortest = std::min(shortest, pattern.Length());
        int exactWidth = std::min(8, shortest / exactPieces), oneOffWidth = std::min(9, shortest / oneOffPieces);
        // Chance hits a base for each pattern, times 4^9.
        double exactHits = exactWidth == 0 ? 1e30 : exactPieces * std::pow(4.0, 9 - exactWidth);
        double oneOffHits = oneOffPieces * (1 + 3 * oneOffWidth) * std::pow(4.0, 9 - oneOffWidth);
        itsOneOff = oneOffWidth > 0 && oneOffHits < exactHits;
        int pieces = itsOneOff ? oneOffPieces : exactPieces;
        itsWidth = itsOneOff ? oneOffWidth : exactWidth;
        if (itsWidth == 0)
            return;
        std::vector<std::pair<std::uint32_t, Seed>> keyed;
        for (std::size_t p = 0; p < patterns.size(); ++p) {
            int pieceLength = patterns[p].Length() / pieces;
            for (int piece = 0; piece < pieces; ++piece) {
                auto offset = static_cast<std::uint32_t>(piece * pieceLength);
                Seed seed{static_cast<std::uint32_t>(p), offset};
                std::uint32_t key = patterns[p].KeyAt(static_cast<int>(offset), itsWidth);
                keyed.push_back({key, seed});
                for (int base = 0; itsOneOff && base < itsWidth; ++base)
                    for (std::uint32_t change = 1; change < 4; ++change)
                        keyed.push_back({key ^ (change << (2 * base)), seed});
                itsLongestOffset = std::max(itsLongestOffset, offset);
            }
        }
        File(keyed);
    }

    int Width() const { return itsWidth; }
    // Whether a seed may hold a mismatch, and so an unknown base.
    bool MayDiffer() const { return itsOneOff; }
    // How far behind its seed a site may start.
    std::uint32_t LongestOffset() const { return itsLongestOffset; }
    // A look that fits in the fastest cache, before the table's, which does not.
    bool Holds(std::uint64_t key) const { return (itsHeld[key / 64] >> (key % 64)) & 1; }
    std::span<const Seed> SeedsOf(std::uint64_t key) const
    {
        return {itsSeeds.data() + itsFirst[key], itsSeeds.data() + itsFirst[key + 1]};
    }

private:
    void File(const std::vector<std::pair<std::uint32_t, Seed>>& keyed)
    {
        itsFirst.assign((std::size_t{1} << (2 * itsWidth)) + 1, 0);
        itsHeld.assign(itsFirst.size() / 64 + 1, 0);
        for (const auto& entry : keyed) {
            ++itsFirst[entry.first + 1];
            itsHeld[entry.first / 64] |= std::uint64_t{1} << (entry.first % 64);
        }
        for (std::size_t key = 1; key < itsFirst.size(); ++key)
            itsFirst[key] += itsFirst[key - 1];
        itsSeeds.resize(keyed.size());
        std::vector<std::uint32_t> next(itsFirst.begin(), itsFirst.end() - 1);
        for (const auto& entry : keyed)
            itsSeeds[next[entry.first]++] = entry.second;
    }

    int itsWidth = 0;
    bool itsOneOff = false;
    std::uint32_t itsLongestOffset = 0;
    std::vector<std::uint32_t> itsFirst;
    std::vector<std::uint64_t> itsHeld;  // a bit for each key with seeds
    std::vector<Seed> itsSeeds;
};

POffTargetFinder::POffTargetFinder(const PBackgroundIndex& index, POffTargetLimits limits, Method method)
    : itsIndex(index), itsLimits(limits), itsMethod(method)
{
}

bool POffTargetFinder::IsSearchable(const std::string& primer)
{
    return !primer.empty() && primer.size() <= static_cast<std::size_t>(kMaxPrimerLength)
        && std::all_of(primer.begin(), primer.end(), [](char base) { return CodeOfBase(base) >= 0; });
}

std::vector<POffTargetProduct> POffTargetFinder::Find(const std::string& forward, const std::string& reverse) const
{
    return FindAll({{forward, reverse}}).front();
}

std::vector<std::vector<POffTargetProduct>> POffTargetFinder::FindAll(const std::vector<PrimerPair>& pairs) const
{
    return *FindAll(pairs, nullptr);
}

std::optional<std::vector<std::vector<POffTargetProduct>>> POffTargetFinder::FindAll(const std::vector<PrimerPair>& pairs,
                                                                                      PProgressMeter& meter) const
{
    return FindAll(pairs, &meter);
}

std::optional<std::vector<std::vector<POffTargetProduct>>> POffTargetFinder::FindAll(const std::vector<PrimerPair>& pairs,
                                                                                      PProgressMeter* meter) const
{
    // Each primer is looked for once however many pairs share it: its plus-strand pattern, then
    // its minus-strand one.
    std::vector<Pattern> patterns;
    std::map<std::string, std::size_t> plusPatternOf;
    auto patternOf = [&](const std::string& primer) {
        auto [found, added] = plusPatternOf.try_emplace(primer, patterns.size());
        if (added)
            for (bool minus : {false, true})
                patterns.emplace_back(primer, minus, itsLimits.threePrimeExact);
        return found->second;
    };
    struct Searched {
        std::size_t pair, forward, reverse;
    };
    std::vector<Searched> searched;
    std::vector<Facing> facing;
    for (std::size_t i = 0; i < pairs.size(); ++i)
        if (IsSearchable(pairs[i].first) && IsSearchable(pairs[i].second)) {
            searched.push_back({i, patternOf(pairs[i].first), patternOf(pairs[i].second)});
            facing.push_back({searched.back().forward, searched.back().reverse + 1});
            facing.push_back({searched.back().reverse, searched.back().forward + 1});
        }
    std::vector<std::vector<POffTargetProduct>> products(pairs.size());
    if (patterns.empty())
        return products;
    std::optional<std::vector<std::vector<Site>>> sites = SitesOf(patterns, facing, meter);
    if (!sites)
        return std::nullopt;
    for (const Searched& pair : searched) {
        std::vector<Placed> found;
        std::size_t f = pair.forward, r = pair.reverse;
        Pair((*sites)[f], patterns[f].Length(), (*sites)[r + 1], patterns[r + 1].Length(), '+', found);
        Pair((*sites)[r], patterns[r].Length(), (*sites)[f + 1], patterns[f + 1].Length(), '-', found);
        std::sort(found.begin(), found.end(), [](const Placed& a, const Placed& b) {
            return std::tie(a.start, a.product.end, a.product.strand)
                < std::tie(b.start, b.product.end, b.product.strand);
        });
        for (Placed& placed : found)
            products[pair.pair].push_back(std::move(placed.product));
    }
    return products;
}

std::vector<POffTargetFinder::StrandStarts> POffTargetFinder::SiteStarts(const std::vector<std::string>& primers) const
{
    std::vector<Pattern> patterns;
    std::vector<std::size_t> searchable;
    for (std::size_t i = 0; i < primers.size(); ++i) {
        if (!IsSearchable(primers[i]))
            continue;
        searchable.push_back(i);
        for (bool minus : {false, true})
            patterns.emplace_back(primers[i], minus, itsLimits.threePrimeExact);
    }
    std::vector<StrandStarts> starts(primers.size());
    if (patterns.empty())
        return starts;
    const std::vector<std::vector<Site>> sites = *SitesOf(patterns, {}, nullptr);
    const auto startsOf = [](const std::vector<Site>& found) {
        std::vector<std::uint64_t> list;
        for (const Site& site : found)
            list.push_back(site.start);
        return list;
    };
    for (std::size_t s = 0; s < searchable.size(); ++s)
        starts[searchable[s]] = {startsOf(sites[2 * s]), startsOf(sites[2 * s + 1])};
    return starts;
}

std::vector<POffTargetFinder::Stretch> POffTargetFinder::Stretches() const
{
    std::uint64_t bases = itsIndex.BaseCount();
    std::uint64_t pieces = 8 * std::max(1u, std::thread::hardware_concurrency());
    std::uint64_t length = std::max(kShortestStretch, (bases + pieces - 1) / pieces);
    std::vector<Stretch> stretches;
    for (std::uint64_t from = 0; from < bases; from += length)
        stretches.push_back({from, std::min(bases, from + length)});
    return stretches;
}

std::optional<std::vector<std::vector<POffTargetFinder::Site>>>
POffTargetFinder::SitesOf(const std::vector<Pattern>& patterns, const std::vector<Facing>& facing,
                          PProgressMeter* meter) const
{
    bool searched = false;
    std::optional<std::vector<std::vector<Site>>> bySeeds = SitesBySeeds(patterns, facing, meter, searched);
    if (searched)
        return bySeeds;
    SeedTable seeds(patterns, itsLimits.maxMismatches);
    std::vector<Stretch> stretches = Stretches();
    std::vector<std::vector<std::vector<Site>>> ofStretch(stretches.size());
    auto scan = [&](std::size_t i) { ofStretch[i] = SitesOf(patterns, seeds, stretches[i]); };
    if (meter == nullptr)
        RunSpread(stretches.size(), scan);
    else if (!RunSpreadShown(stretches.size(), scan, *meter))
        return std::nullopt;
    // The stretches follow one another and no site is in two, so their lists simply join.
    std::vector<std::vector<Site>> sites(patterns.size());
    for (std::size_t p = 0; p < patterns.size(); ++p)
        for (const std::vector<std::vector<Site>>& found : ofStretch)
            sites[p].insert(sites[p].end(), found[p].begin(), found[p].end());
    return sites;
}

std::optional<std::vector<std::vector<POffTargetFinder::Site>>>
POffTargetFinder::SitesBySeeds(const std::vector<Pattern>& patterns, const std::vector<Facing>& facing,
                               PProgressMeter* meter, bool& searched) const
{
    const PSeedTable* table = itsMethod != Method::kScan ? itsIndex.Seeds() : nullptr;
    if (table == nullptr)
        return std::nullopt;
    std::vector<PSeedSearch> searches;
    double cost = 0;
    for (const Pattern& pattern : patterns) {
        searches.emplace_back(*table, pattern.Codes(), pattern.ExactBits(), itsLimits.maxMismatches);
        cost += searches.back().Cost();
    }
    const double scanCost = itsMethod == Method::kLookUp ? std::numeric_limits<double>::infinity()
                                                          : kScanNsPerBase * static_cast<double>(itsIndex.BaseCount());
    if (!(cost < scanCost))
        return std::nullopt;
    searched = true;
    std::vector<std::vector<std::uint64_t>> candidates(patterns.size());
    auto search = [&](std::size_t i) {
        searches[i].Candidates(candidates[i]);
        std::sort(candidates[i].begin(), candidates[i].end());
        candidates[i].erase(std::unique(candidates[i].begin(), candidates[i].end()), candidates[i].end());
    };
    if (meter == nullptr)
        RunSpread(patterns.size(), search);
    else if (!RunSpreadShown(patterns.size(), search, *meter))
        return std::nullopt;
    if (!facing.empty())
        KeepFacing(candidates, facing);
    std::vector<std::vector<Site>> sites(patterns.size());
    RunSpread(patterns.size(), [&](std::size_t i) { sites[i] = SitesOf(patterns[i], candidates[i]); });
    return sites;
}

// A product joins a site of the plus pattern to one of the minus pattern that starts at or after
// it and within the longest product; each site is among its pattern's candidates.
void POffTargetFinder::KeepFacing(std::vector<std::vector<std::uint64_t>>& candidates,
                                  const std::vector<Facing>& facing) const
{
    const std::uint64_t reach = itsLimits.maxProductLength;
    std::vector<std::vector<bool>> kept(candidates.size());
    for (std::size_t p = 0; p < candidates.size(); ++p)
        kept[p].assign(candidates[p].size(), false);
    for (const Facing& pair : facing) {
        const std::vector<std::uint64_t>& plus = candidates[pair.plus];
        const std::vector<std::uint64_t>& minus = candidates[pair.minus];
        std::size_t m = 0;
        for (std::size_t p = 0; p < plus.size(); ++p) {
            while (m < minus.size() && minus[m] < plus[p])
                ++m;
            if (m < minus.size() && minus[m] - plus[p] <= reach)
                kept[pair.plus][p] = true;
        }
        std::size_t q = 0;
        for (std::size_t i = 0; i < minus.size(); ++i) {
            while (q < plus.size() && plus[q] <= minus[i] && minus[i] - plus[q] > reach)
                ++q;
            if (q < plus.size() && plus[q] <= minus[i])
                kept[pair.minus][i] = true;
        }
    }
    for (std::size_t p = 0; p < candidates.size(); ++p) {
        std::size_t to = 0;
        for (std::size_t i = 0; i < candidates[p].size(); ++i)
            if (kept[p][i])
                candidates[p][to++] = candidates[p][i];
        candidates[p].resize(to);
    }
}

// The candidates are sorted and unique, so the bases are read in the order they lie.
std::vector<POffTargetFinder::Site> POffTargetFinder::SitesOf(const Pattern& pattern,
                                                              const std::vector<std::uint64_t>& starts) const
{
    std::vector<Site> sites;
    const auto length = static_cast<std::uint64_t>(pattern.Length());
    auto record = itsIndex.Records().cbegin();
    for (std::uint64_t start : starts) {
        if (start >= itsIndex.BaseCount())
            break;
        // The starts go up: the record is looked for only once a start leaves the last one.
        if (start >= record->start + record->length)
            record = RecordAt(start);
        if (start + length > record->start + record->length)
            continue;
        int mismatches = pattern.MismatchesAt(itsIndex, start, itsLimits.maxMismatches);
        if (mismatches >= 0)
            sites.push_back({start, mismatches});
    }
    return sites;
}

std::vector<std::vector<POffTargetFinder::Site>> POffTargetFinder::SitesOf(const std::vector<Pattern>& patterns,
                                                                           const SeedTable& seeds,
                                                                           const Stretch& stretch) const
{
    std::vector<std::vector<Site>> sites(patterns.size());
    const std::vector<PBackgroundIndex::Record>& records = itsIndex.Records();
    for (auto record = RecordAt(stretch.from); record != records.end() && record->start < stretch.to; ++record)
        Scan(patterns, seeds, *record, stretch, sites);
    // A site whose pieces match in more than one place is found more than once.
    for (std::vector<Site>& list : sites) {
        std::sort(list.begin(), list.end(), [](const Site& a, const Site& b) { return a.start < b.start; });
        list.erase(std::unique(list.begin(), list.end(), [](const Site& a, const Site& b) { return a.start == b.start; }),
                   list.end());
    }
    return sites;
}

void POffTargetFinder::Scan(const std::vector<Pattern>& patterns, const SeedTable& seeds,
                            const PBackgroundIndex::Record& record, const Stretch& stretch,
                            std::vector<std::vector<Site>>& sites) const
{
    std::uint64_t recordEnd = record.start + record.length;
    std::uint64_t from = std::max(stretch.from, record.start), to = std::min(stretch.to, recordEnd);
    auto take = [&](std::size_t pattern, std::uint64_t start) {
        if (start < from || start >= to || start + static_cast<std::uint64_t>(patterns[pattern].Length()) > recordEnd)
            return;
        int mismatches = patterns[pattern].MismatchesAt(itsIndex, start, itsLimits.maxMismatches);
        if (mismatches >= 0)
            sites[pattern].push_back({start, mismatches});
    };
    int width = seeds.Width();
    if (width == 0) {
        for (std::uint64_t at = from; at < to; ++at)
            for (std::size_t pattern = 0; pattern < patterns.size(); ++pattern)
                take(pattern, at);
        return;
    }
    if (record.length < static_cast<std::uint64_t>(width))
        return;
    // One look at the index serves the seeds of the next 33 - width positions.
    std::uint64_t seedsEnd = std::min(to + seeds.LongestOffset(), recordEnd - static_cast<std::uint64_t>(width) + 1);
    std::uint64_t keyMask = (std::uint64_t{1} << (2 * width)) - 1;
    auto step = static_cast<std::uint64_t>(33 - width);
    for (std::uint64_t block = from; block < seedsEnd; block += step) {
        std::uint64_t bases = itsIndex.BasesAt(block), unknown = itsIndex.UnknownAt(block);
        std::uint64_t blockEnd = std::min(seedsEnd, block + step);
        for (std::uint64_t at = block; at < blockEnd; ++at) {
            unsigned shift = static_cast<unsigned>(2 * (at - block));
            std::uint64_t key = (bases >> shift) & keyMask;
            if (!seeds.Holds(key) || (!seeds.MayDiffer() && ((unknown >> shift) & keyMask) != 0))
                continue;
            for (const SeedTable::Seed& seed : seeds.SeedsOf(key))
                if (at >= seed.offset)
                    take(seed.pattern, at - seed.offset);
        }
    }
}

std::vector<PBackgroundIndex::Record>::const_iterator POffTargetFinder::RecordAt(std::uint64_t position) const
{
    const std::vector<PBackgroundIndex::Record>& records = itsIndex.Records();
    return std::upper_bound(records.begin(), records.end(), position,
                            [](std::uint64_t at, const PBackgroundIndex::Record& record) { return at < record.start; })
        - 1;
}

void POffTargetFinder::Pair(const std::vector<Site>& plus, int plusLength, const std::vector<Site>& minus,
                            int minusLength, char strand, std::vector<Placed>& products) const
{
    for (const Site& left : plus) {
        const PBackgroundIndex::Record& record = *RecordAt(left.start);
        std::uint64_t recordEnd = record.start + record.length;
        auto from = std::lower_bound(minus.begin(), minus.end(), left.start,
                                     [](const Site& site, std::uint64_t start) { return site.start < start; });
        for (auto right = from; right != minus.end(); ++right) {
            std::uint64_t end = right->start + static_cast<std::uint64_t>(minusLength);
            if (end - left.start > itsLimits.maxProductLength || end > recordEnd)
                break;
            if (end < left.start + static_cast<std::uint64_t>(plusLength))
                continue;
            bool forwardOnPlus = strand == '+';
            products.push_back({left.start,
                                {record.name, left.start - record.start + 1, end - record.start, strand,
                                 end - left.start, forwardOnPlus ? left.mismatches : right->mismatches,
                                 forwardOnPlus ? right->mismatches : left.mismatches}});
        }
    }
}
