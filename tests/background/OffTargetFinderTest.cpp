#include "background/POffTargetFinder.h"

#include "background/BackgroundText.h"
#include "background/PBackgroundIndex.h"
#include "background/PlantedCases.h"
#include "store/PProgressMeter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace {

PBackgroundIndex IndexOf(const std::vector<std::pair<std::string, std::string>>& records)
{
    PBackgroundIndex index;
    for (const auto& [name, bases] : records) {
        index.BeginRecord(name);
        for (char base : bases)
            index.AddLetter(base);
    }
    index.EndRecord();
    return index;
}

std::string Shown(const std::vector<POffTargetProduct>& products)
{
    std::string text;
    for (const POffTargetProduct& p : products)
        text += p.sequenceName + " " + std::to_string(p.start) + "-" + std::to_string(p.end) + " " + p.strand + " "
            + std::to_string(p.length) + " " + std::to_string(p.forwardMismatches) + "/"
            + std::to_string(p.reverseMismatches) + "\n";
    return text;
}

TEST(OffTargetFinder, FindsThePlantedProductsAndNoneBeyondTheLimits)
{
    for (const PlantedCase& planted : PlantedCases::All()) {
        PBackgroundIndex index = IndexOf(planted.records);
        POffTargetFinder finder(index, POffTargetLimits{});
        EXPECT_EQ(Shown(finder.Find(PlantedCases::kForward, PlantedCases::kReverse)), Shown(planted.products))
            << planted.what;
    }
}

TEST(OffTargetFinder, HonoursSettingsOtherThanTheDefaults)
{
    using BackgroundText::Filler;
    using BackgroundText::ReverseComplement;
    const std::string& f = PlantedCases::kForward;
    const std::string& r = PlantedCases::kReverse;
    // A mismatch 3 bases from the forward primer's 3' end, a product of 100 bases.
    std::string bases = Filler(10, 1) + BackgroundText::MismatchAt(f, 17) + Filler(60, 2) + ReverseComplement(r);
    PBackgroundIndex index = IndexOf({{"s", bases}});
    struct Case {
        POffTargetLimits limits;
        std::size_t products;
    };
    const Case cases[] = {
        {{100, 1, 2}, 1}, {{100, 1, 3}, 0}, {{99, 1, 2}, 0}, {{100, 0, 2}, 0},
    };
    for (const Case& one : cases) {
        POffTargetFinder finder(index, one.limits);
        EXPECT_EQ(finder.Find(f, r).size(), one.products)
            << one.limits.maxProductLength << " " << one.limits.maxMismatches << " " << one.limits.threePrimeExact;
    }
}

TEST(OffTargetFinder, ReadsPrimersLongerThanOneWordOfBases)
{
    using BackgroundText::Filler;
    std::string forward = Filler(40, 21);
    std::string reverse = Filler(64, 22);
    std::string bases = BackgroundText::MismatchAt(forward, 35) + Filler(10, 23)
        + BackgroundText::ReverseComplement(BackgroundText::MismatchAt(reverse, 2));
    PBackgroundIndex index = IndexOf({{"long", bases}});
    POffTargetFinder finder(index, POffTargetLimits{});
    EXPECT_EQ(Shown(finder.Find(forward, reverse)), "long 1-114 + 114 1/1\n");
}

TEST(OffTargetFinder, LooksForNothingWithAPrimerItCannotRead)
{
    PBackgroundIndex index = IndexOf({{"s", "ACGTACGTACGT"}});
    POffTargetFinder finder(index, POffTargetLimits{});
    const std::string bad[] = {"", "ACGN", "ACG T", std::string(65, 'A')};
    for (const std::string& primer : bad) {
        EXPECT_FALSE(POffTargetFinder::IsSearchable(primer)) << primer;
        EXPECT_TRUE(finder.Find(primer, "ACGT").empty()) << primer;
    }
    EXPECT_TRUE(POffTargetFinder::IsSearchable(std::string(64, 'a')));
}

} // namespace

namespace {

TEST(OffTargetFinder, KeepsTheProductsOfEachPairApart)
{
    const std::string& f = PlantedCases::kForward;
    const std::string& r = PlantedCases::kReverse;
    PBackgroundIndex index = IndexOf(PlantedCases::All().front().records);
    POffTargetFinder finder(index, POffTargetLimits{});
    auto found = finder.FindAll({{f, r}, {"ACGN", r}, {r, f}});
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(Shown(found[0]), "s 101-340 + 240 0/0\n");
    EXPECT_EQ(Shown(found[1]), "");
    EXPECT_EQ(Shown(found[2]), "s 101-340 - 240 0/0\n");
}

TEST(OffTargetFinder, FindsPrimersTooShortToCutIntoPieces)
{
    // One base each, mismatches allowed but the one base must match: with three, no seed is possible.
    PBackgroundIndex index = IndexOf({{"s", "ACGT"}});
    for (int mismatches : {1, 3}) {
        POffTargetFinder finder(index, POffTargetLimits{10, mismatches, 1});
        EXPECT_EQ(Shown(finder.Find("A", "C")), "s 1-3 + 3 0/0\ns 2-4 - 3 0/0\n") << mismatches;
    }
}

} // namespace

namespace {

using BackgroundText::Filler;
using BackgroundText::ReverseComplement;
using BackgroundText::WithMismatches;

// With three mismatches allowed a primer of up to 31 bases is cut into two pieces, one of which
// holds at most one mismatch (an unknown base is one); a longer one into four pieces, one of
// which is clean. The sites below leave only one piece good enough: the second for 15 bases and
// for 18 with an N, the first for 18, the last for 32, the first for 33, the last for 64.
TEST(OffTargetFinder, FindsSitesWhoseOnlyGoodPieceIsAtEitherEndForEachPrimerLength)
{
    struct Case {
        std::size_t length;
        std::vector<std::size_t> mismatches;
        std::size_t unknownAt = std::string::npos;
    };
    const Case cases[] = {
        {15, {1, 4, 7}}, {18, {3, 10, 12}}, {18, {0, 1}, 10}, {32, {0, 8, 16}}, {33, {8, 16, 24}}, {64, {0, 16, 32}},
    };
    auto planted = [](std::string primer, const Case& one, const std::vector<std::size_t>& mismatches) {
        primer = WithMismatches(primer, mismatches);
        if (one.unknownAt != std::string::npos)
            primer[one.unknownAt] = 'N';
        return primer;
    };
    for (const Case& one : cases) {
        std::string forward = Filler(one.length, 31), reverse = Filler(one.length, 32);
        std::string product = std::to_string(50 + one.length + 40 + one.length);
        std::string length = std::to_string(one.length + 40 + one.length);
        std::vector<std::size_t> four = one.mismatches;
        four.push_back(one.length - 3);
        const std::pair<std::string, std::string> plantings[] = {
            {planted(forward, one, one.mismatches) + Filler(40, 33) + ReverseComplement(reverse),
             "s 51-" + product + " + " + length + " 3/0\n"},
            {planted(reverse, one, one.mismatches) + Filler(40, 33) + ReverseComplement(forward),
             "s 51-" + product + " - " + length + " 0/3\n"},
            {planted(forward, one, four) + Filler(40, 33) + ReverseComplement(reverse), ""},
        };
        for (const auto& [sites, expected] : plantings) {
            PBackgroundIndex index = IndexOf({{"s", Filler(50, 34) + sites + Filler(50, 35)}});
            POffTargetFinder finder(index, POffTargetLimits{});
            EXPECT_EQ(Shown(finder.Find(forward, reverse)), expected) << one.length;
        }
    }
}

// A background long enough to be scanned in several stretches at once (65,536 bases each),
// with products whose sites lie across or at the stretches' bounds (the first with its
// mismatches in its first half, so that only its second half, past the bound, can be its
// seed), and a site cut in two by the end of a record.
TEST(OffTargetFinder, FindsEachProductOnceWhereverTheBackgroundIsCut)
{
    const std::string& f = PlantedCases::kForward;
    const std::string rc = ReverseComplement(PlantedCases::kReverse);
    std::string a = Filler(65526, 41) + WithMismatches(f, {1, 4}) + Filler(100, 42) + rc;  // across the first bound
    a += Filler(131072 - a.size(), 43) + f + Filler(60, 44) + rc;  // forward at 131,073: just at the second
    a += Filler(196608 - a.size() - 90, 45) + f + Filler(50, 46) + rc;  // reverse ends at 196,608
    a += Filler(200000 - a.size() - 10, 47) + f.substr(0, 10);
    std::string b = f.substr(10) + Filler(30, 48) + rc + Filler(30, 49) + f + Filler(40, 50) + rc + Filler(62000, 51);
    PBackgroundIndex index = IndexOf({{"a", a}, {"b", b}});
    POffTargetFinder finder(index, POffTargetLimits{});
    EXPECT_EQ(Shown(finder.Find(f, PlantedCases::kReverse)),
              "a 65527-65666 + 140 2/0\n"
              "a 131073-131172 + 100 0/0\n"
              "a 196519-196608 + 90 0/0\n"
              "b 91-170 + 80 0/0\n");
}

} // namespace

namespace {

using BackgroundText::Filler;
using BackgroundText::ReverseComplement;

struct BruteSite {
    std::size_t at;
    int mismatches;
};

// The places where the bases read on the plus strand match the pattern with at most the
// allowed mismatches (a base other than A, C, G or T is one), none among the exact bases at
// the pattern's 3' end: its last bases, or its first for a primer on the minus strand.
std::vector<BruteSite> BruteSites(const std::string& bases, const std::string& pattern, bool exactFirst,
                                  const POffTargetLimits& limits)
{
    std::vector<BruteSite> sites;
    const std::size_t length = pattern.size();
    const std::size_t exact = std::min<std::size_t>(limits.threePrimeExact, length);
    for (std::size_t at = 0; at + length <= bases.size(); ++at) {
        int mismatches = 0;
        bool inExact = false;
        for (std::size_t i = 0; i < length; ++i)
            if (bases[at + i] != pattern[i]) {
                ++mismatches;
                inExact |= exactFirst ? i < exact : i >= length - exact;
            }
        if (!inExact && mismatches <= limits.maxMismatches)
            sites.push_back({at, mismatches});
    }
    return sites;
}

// Every product of the pair by the rule alone, in the finder's order.
std::vector<POffTargetProduct> BruteProducts(const std::vector<std::pair<std::string, std::string>>& records,
                                             const std::string& forward, const std::string& reverse,
                                             const POffTargetLimits& limits)
{
    std::vector<POffTargetProduct> all;
    for (const auto& [name, bases] : records) {
        std::vector<POffTargetProduct> products;
        for (const char strand : {'+', '-'}) {
            const std::string& left = strand == '+' ? forward : reverse;
            const std::string& right = strand == '+' ? reverse : forward;
            for (const BruteSite& l : BruteSites(bases, left, false, limits))
                for (const BruteSite& r : BruteSites(bases, ReverseComplement(right), true, limits)) {
                    const std::size_t end = r.at + right.size();
                    if (r.at < l.at || end < l.at + left.size() || end - l.at > limits.maxProductLength)
                        continue;
                    products.push_back({name, l.at + 1, end, strand, end - l.at, strand == '+' ? l.mismatches : r.mismatches,
                                        strand == '+' ? r.mismatches : l.mismatches});
                }
        }
        std::sort(products.begin(), products.end(), [](const POffTargetProduct& a, const POffTargetProduct& b) {
            return std::tie(a.start, a.end, a.strand) < std::tie(b.start, b.end, b.strand);
        });
        all.insert(all.end(), products.begin(), products.end());
    }
    return all;
}

// The primer as it would read at a site with mismatches at the first base (or two) of each
// piece but one, for a primer cut into `pieces` pieces: a site only that one piece can find.
std::string SpoiledBut(std::string primer, int pieces, int kept, int perPiece)
{
    const int pieceLength = std::max<int>(1, static_cast<int>(primer.size()) / pieces);
    for (int piece = 0; piece < pieces; ++piece)
        for (int base = 0; base < perPiece && piece != kept; ++base)
            if (const std::size_t at = static_cast<std::size_t>(piece * pieceLength + base); at < primer.size())
                primer = BackgroundText::MismatchAt(primer, at);
    return primer;
}

// For every length a primer may have and a range of allowed mismatches, sites planted so that
// each piece the primer may be cut into, in either way of cutting it, is in turn the only one
// left whole (or with one mismatch): the finder gives exactly the products that a look at every
// place gives.
TEST(OffTargetFinder, FindsEverySiteWhicheverPieceIsLeftWholeAtEveryPrimerLength)
{
    POffTargetLimits limits;
    limits.maxProductLength = 200;
    for (int length = 1; length <= POffTargetFinder::kMaxPrimerLength; ++length) {
        const std::string forward = Filler(static_cast<std::size_t>(length), 61);
        const std::string reverse = Filler(static_cast<std::size_t>(length), 62);
        for (int mismatches = 0; mismatches <= std::min(3, length / 2); ++mismatches) {
            limits.maxMismatches = mismatches;
            std::string bases = Filler(40, 63);
            for (const auto& [pieces, perPiece] : {std::pair{mismatches + 1, 1}, std::pair{(mismatches + 2) / 2, 2}})
                for (int kept = 0; kept < pieces; ++kept) {
                    bases += SpoiledBut(forward, pieces, kept, perPiece) + Filler(30, 64) + ReverseComplement(reverse)
                        + Filler(30, 65);
                    bases += reverse + Filler(30, 66)
                        + ReverseComplement(SpoiledBut(forward, pieces, kept, perPiece)) + Filler(30, 67);
                    bases += reverse + Filler(30, 68)
                        + SpoiledBut(ReverseComplement(forward), pieces, kept, perPiece) + Filler(30, 69);
                }
            const std::vector<std::pair<std::string, std::string>> records = {{"s", bases}};
            PBackgroundIndex index = IndexOf(records);
            const std::vector<POffTargetProduct> expected = BruteProducts(records, forward, reverse, limits);
            EXPECT_EQ(Shown(POffTargetFinder(index, limits).Find(forward, reverse)), Shown(expected))
                << length << " bases, " << mismatches << " mismatches";
            if (length >= 8) {
                EXPECT_GE(expected.size(), 3u) << length << " bases, " << mismatches << " mismatches";
            }
        }
    }
}

// A meter whose Cancel is pressed from the start.
class CancelledMeter : public PProgressMeter {
public:
    void SetTotal(std::size_t) override {}
    void SetValue(std::size_t) override {}
    bool IsRunning() const override { return false; }
};

class RunningMeter : public PProgressMeter {
public:
    void SetTotal(std::size_t total) override { totals.push_back(total); }
    void SetValue(std::size_t value) override { last = value; }
    bool IsRunning() const override { return true; }
    std::vector<std::size_t> totals;
    std::size_t last = 0;
};

// Shown on a meter, the pass gives the same products and ends at its total; cancelled, none.
TEST(OffTargetFinder, ThePassShownOnAMeterEndsAtItsTotalOrStopsAtCancel)
{
    PBackgroundIndex index = IndexOf(PlantedCases::All().front().records);
    POffTargetFinder finder(index, POffTargetLimits{});
    const std::vector<POffTargetFinder::PrimerPair> pairs = {{PlantedCases::kForward, PlantedCases::kReverse}};
    RunningMeter running;
    const auto shown = finder.FindAll(pairs, running);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(*shown, finder.FindAll(pairs));
    ASSERT_EQ(running.totals.size(), 1u);
    EXPECT_EQ(running.last, running.totals.front());
    CancelledMeter cancelled;
    EXPECT_FALSE(finder.FindAll(pairs, cancelled).has_value());
}

} // namespace
