#include "background/POffTargetFinder.h"

#include "background/BackgroundText.h"
#include "background/PBackgroundIndex.h"
#include "background/PlantedCases.h"

#include <gtest/gtest.h>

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
    // One base each, one mismatch allowed but the one base must match: no seed is possible.
    PBackgroundIndex index = IndexOf({{"s", "ACGT"}});
    POffTargetFinder finder(index, POffTargetLimits{10, 1, 1});
    EXPECT_EQ(Shown(finder.Find("A", "C")), "s 1-3 + 3 0/0\ns 2-4 - 3 0/0\n");
}

} // namespace
