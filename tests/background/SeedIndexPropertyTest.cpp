// The table of words against a plain reading of the bases, on genomes drawn at random: several
// records with runs of N, primer sites planted at their first and last bases on either strand
// with mismatches, and limits of every kind. The sites found through the table and by the scan
// are those the plain reading finds, and so are the products.
#include "background/BackgroundText.h"
#include "background/PBackgroundCache.h"
#include "background/PBackgroundIndex.h"
#include "background/POffTargetFinder.h"
#include "store/PSilentProgress.h"
#include "support/GeneratedSequences.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <fstream>
#include <tuple>

namespace {

using GeneratedSequences::Record;
using Method = POffTargetFinder::Method;
using Starts = POffTargetFinder::StrandStarts;

// A site a record gets at its start or at its end: none, or one of the primers as it reads or
// as its reverse complement.
struct Planting {
    int primer;  // 0 none, 1 the forward, 2 the reverse
    bool minus;
    std::vector<std::size_t> mismatches;
};

void showValue(const Planting& planting, std::ostream& out)
{
    out << "primer " << planting.primer << (planting.minus ? " minus" : " plus") << " mismatches";
    for (std::size_t at : planting.mismatches)
        out << ' ' << at;
}

// Mostly a site on the strand that faces the other end, so that many records hold a product.
rc::Gen<Planting> PlantingFor(std::size_t primerLength, bool atEnd)
{
    return rc::gen::build<Planting>(
        rc::gen::set(&Planting::primer, rc::gen::weightedElement<int>({{1, 0}, {3, 1}, {3, 2}})),
        rc::gen::set(&Planting::minus, rc::gen::weightedElement<bool>({{5, atEnd}, {1, !atEnd}})),
        rc::gen::set(&Planting::mismatches, rc::gen::mapcat(rc::gen::weightedElement<std::size_t>({{5, 0}, {1, 1}, {1, 2}, {1, 3}}), [primerLength](std::size_t count) {
                         return rc::gen::container<std::vector<std::size_t>>(
                             count, rc::gen::inRange<std::size_t>(0, primerLength));
                     })));
}

void Plant(Record& record, const Planting& planting, bool atEnd, const std::string& forward, const std::string& reverse)
{
    if (planting.primer == 0)
        return;
    std::string site = BackgroundText::WithMismatches(planting.primer == 1 ? forward : reverse, planting.mismatches);
    if (planting.minus)
        site = BackgroundText::ReverseComplement(site);
    record.bases = atEnd ? record.bases + site : site + record.bases;
}

// The mismatches of site against the bases from at, or -1 where more than allowed, or one lies
// among the exact positions [exactFrom, exactTo) of the site; a base that is not A, C, G or T
// matches nothing.
int MismatchesAt(const std::string& bases, std::size_t at, const std::string& site, std::size_t exactFrom,
                 std::size_t exactTo, int allowed)
{
    int mismatches = 0;
    for (std::size_t k = 0; k < site.size(); ++k) {
        if (bases[at + k] == site[k])
            continue;
        if (k >= exactFrom && k < exactTo)
            return -1;
        if (++mismatches > allowed)
            return -1;
    }
    return mismatches;
}

// A site found by the plain reading: where in its record, and with how many mismatches.
struct PlainSite {
    std::size_t at;
    int mismatches;
};

// The primer's sites in one record, by reading every place of it: those on the plus strand,
// then those on the minus strand.
std::pair<std::vector<PlainSite>, std::vector<PlainSite>> PlainSites(const std::string& bases, const std::string& primer,
                                                                     const POffTargetLimits& limits)
{
    const std::string minusSite = BackgroundText::ReverseComplement(primer);
    const std::size_t length = primer.size();
    const std::size_t exact = std::min(length, static_cast<std::size_t>(limits.threePrimeExact));
    std::pair<std::vector<PlainSite>, std::vector<PlainSite>> sites;
    for (std::size_t at = 0; at + length <= bases.size(); ++at) {
        const int plus = MismatchesAt(bases, at, primer, length - exact, length, limits.maxMismatches);
        if (plus >= 0)
            sites.first.push_back({at, plus});
        const int minus = MismatchesAt(bases, at, minusSite, 0, exact, limits.maxMismatches);
        if (minus >= 0)
            sites.second.push_back({at, minus});
    }
    return sites;
}

// The starts in the concatenation of the records of the primer's sites.
Starts PlainStarts(const std::vector<Record>& records, const std::string& primer, const POffTargetLimits& limits)
{
    Starts starts;
    std::uint64_t recordStart = 0;
    for (const Record& record : records) {
        const auto [plus, minus] = PlainSites(record.bases, primer, limits);
        for (const PlainSite& site : plus)
            starts.plus.push_back(recordStart + site.at);
        for (const PlainSite& site : minus)
            starts.minus.push_back(recordStart + site.at);
        recordStart += record.bases.size();
    }
    return starts;
}

// A product joins a site on the plus strand to one on the minus strand of the same record that
// starts no earlier and ends no earlier, within the length limit.
void PlainPairs(const Record& record, const std::vector<PlainSite>& plus, std::size_t plusLength,
                const std::vector<PlainSite>& minus, std::size_t minusLength, char strand,
                const POffTargetLimits& limits, std::vector<POffTargetProduct>& products)
{
    for (const PlainSite& left : plus)
        for (const PlainSite& right : minus) {
            const std::size_t end = right.at + minusLength;
            if (right.at < left.at || end < left.at + plusLength || end - left.at > limits.maxProductLength)
                continue;
            const bool forwardOnPlus = strand == '+';
            products.push_back({record.name, left.at + 1, end, strand, end - left.at,
                                forwardOnPlus ? left.mismatches : right.mismatches,
                                forwardOnPlus ? right.mismatches : left.mismatches});
        }
}

// The products of the pair by the plain reading, ordered by where they start and end.
std::vector<POffTargetProduct> PlainProducts(const std::vector<Record>& records, const std::string& forward,
                                             const std::string& reverse, const POffTargetLimits& limits)
{
    std::vector<POffTargetProduct> all;
    for (const Record& record : records) {
        const auto [forwardPlus, forwardMinus] = PlainSites(record.bases, forward, limits);
        const auto [reversePlus, reverseMinus] = PlainSites(record.bases, reverse, limits);
        std::vector<POffTargetProduct> products;
        PlainPairs(record, forwardPlus, forward.size(), reverseMinus, reverse.size(), '+', limits, products);
        PlainPairs(record, reversePlus, reverse.size(), forwardMinus, forward.size(), '-', limits, products);
        std::sort(products.begin(), products.end(), [](const POffTargetProduct& a, const POffTargetProduct& b) {
            return std::tie(a.start, a.end, a.strand) < std::tie(b.start, b.end, b.strand);
        });
        all.insert(all.end(), products.begin(), products.end());
    }
    return all;
}

std::string ProductsShown(const std::vector<POffTargetProduct>& products)
{
    std::string text;
    for (const POffTargetProduct& p : products)
        text += p.sequenceName + " " + std::to_string(p.start) + "-" + std::to_string(p.end) + " " + p.strand + " " +
                std::to_string(p.length) + " " + std::to_string(p.forwardMismatches) + "/" + std::to_string(p.reverseMismatches) + "\n";
    return text;
}

std::string StartsShown(const Starts& starts)
{
    std::string text = "+";
    for (std::uint64_t start : starts.plus)
        text += " " + std::to_string(start);
    text += " -";
    for (std::uint64_t start : starts.minus)
        text += " " + std::to_string(start);
    return text;
}

}  // namespace

RC_GTEST_PROP(SeedIndexProperties, TheTableAndTheScanFindWhatAPlainReadingFinds, ())
{
    // Drawn at full size from the first case on: the bounds here keep every case small.
    const auto full = [](auto generator) { return *rc::gen::resize(100, generator); };
    const std::string forward = full(GeneratedSequences::Bases(16, 26));
    const std::string reverse = full(GeneratedSequences::Bases(16, 26));
    std::vector<Record> records = full(GeneratedSequences::Records(1, 4, GeneratedSequences::BasesWithGaps(4, 60, 20)));
    const std::size_t shorter = std::min(forward.size(), reverse.size());
    for (Record& record : records)
        for (bool atEnd : {false, true})
            Plant(record, full(PlantingFor(shorter, atEnd)), atEnd, forward, reverse);
    POffTargetLimits limits;
    limits.maxMismatches = full(rc::gen::inRange(0, 4));
    limits.threePrimeExact = full(rc::gen::inRange(0, 5));
    limits.maxProductLength = full(rc::gen::inRange<std::uint64_t>(60, 400));

    const TemporaryFolder folder;
    const std::string genome = folder.PathOf("genome.fa");
    {
        std::ofstream out(genome);
        for (const Record& record : records)
            out << '>' << record.name << '\n' << record.bases << '\n';
    }
    PBackgroundIndex index;
    PSilentProgress silent;
    PBackgroundCache cache(folder.Folder() / "cache", PBackgroundIndex::kMaxBases, 0);
    const PBackgroundCache::Outcome outcome = cache.Obtain({genome}, silent, index);
    const bool anyBase = std::any_of(records.begin(), records.end(), [](const Record& record) {
        return record.bases.find_first_not_of('N') != std::string::npos;
    });
    // A background of N alone has nothing to find products in, and is refused.
    RC_ASSERT(outcome == (anyBase ? PBackgroundCache::Outcome::kBuilt : PBackgroundCache::Outcome::kRefused));
    if (!anyBase)
        return;
    RC_ASSERT(index.Seeds() != nullptr);

    const POffTargetFinder lookUp(index, limits, Method::kLookUp);
    const POffTargetFinder scan(index, limits, Method::kScan);
    const std::vector<Starts> looked = lookUp.SiteStarts({forward, reverse});
    const std::vector<Starts> scanned = scan.SiteStarts({forward, reverse});
    const std::string primers[] = {forward, reverse};
    for (std::size_t p = 0; p < 2; ++p) {
        const std::string plain = StartsShown(PlainStarts(records, primers[p], limits));
        RC_ASSERT(StartsShown(scanned[p]) == plain);
        RC_ASSERT(StartsShown(looked[p]) == plain);
    }
    const std::string plainProducts = ProductsShown(PlainProducts(records, forward, reverse, limits));
    RC_ASSERT(ProductsShown(scan.Find(forward, reverse)) == plainProducts);
    RC_ASSERT(ProductsShown(lookUp.Find(forward, reverse)) == plainProducts);
}
