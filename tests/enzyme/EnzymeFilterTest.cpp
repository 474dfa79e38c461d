/*
 * Checks which of six enzyme records a PEnzymeFilter lets through, by site length, kind of cut
 * end, overhang letters and heat inactivation. SetUp fills the shared collection before each test,
 * two static helpers build filters with the length or the end criteria on, and Passed applies a
 * filter and reduces the result to names. The lists are compared element by element, so a wrong
 * order fails as surely as a wrong enzyme. TearDown destroys the records, which the collection
 * holds as plain pointers.
 */
#include "enzyme/PEnzyme.h"
#include "enzyme/PEnzymeFilter.h"
#include "platform/collect/RWOrdered.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class EnzymeFilterTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Out of name order on purpose: the result comes in name order whatever the list's.
        Add("PstI", "CTGCA^G", 1);
        Add("EcoRV", "GAT^ATC", 0);
        Add("EcoRI", "G^AATTC", 1);
        Add("MboI", "^GATC", 0);
        Add("Long14", "ACGTAC^GTACGTAC", 0);
        Add("BsaJI", "C^CNNGG", 0);
    }
    void TearDown() override { items.clearAndDestroy(); }

    void Add(const char* name, const char* site, std::uint16_t heat)
    {
        auto* enzyme = new PEnzyme(name, 0);
        enzyme->SetSite(site);
        enzyme->SetHeatInactivated(heat);
        items.append(enzyme);
    }

    std::vector<std::string> Passed(const PEnzymeFilter& filter) const
    {
        std::vector<std::string> names;
        for (const PEnzyme* enzyme : filter.Apply(items))
            names.push_back(enzyme->GetName().str());
        return names;
    }

    static PEnzymeFilter Lengths(std::initializer_list<int> bases)
    {
        PEnzymeFilter filter;
        filter.lengthOn = true;
        // Element 0 stands for a site of four letters, so 6 sets lengths[2]. The tests pass 4 to
        // 13, and a value below 4 would turn into a huge index.
        for (int n : bases)
            filter.lengths[static_cast<std::size_t>(n - 4)] = true;
        return filter;
    }

    static PEnzymeFilter EndFilter(PEnzymeFilter::End end, const char* overhang = nullptr)
    {
        PEnzymeFilter filter;
        filter.endOn = true;
        filter.end = end;
        // A null overhang leaves the sequence criterion off, so the kind of end decides alone; a
        // non-null pointer switches it on.
        if (overhang != nullptr) {
            filter.overhangOn = true;
            filter.overhang = overhang;
        }
        return filter;
    }

    RWOrdered items;
};

using Names = std::vector<std::string>;

TEST_F(EnzymeFilterTest, WithEveryFilterOffEveryEnzymePassesInNameOrder)
{
    EXPECT_EQ(Passed(PEnzymeFilter{}), (Names{"BsaJI", "EcoRI", "EcoRV", "Long14", "MboI", "PstI"}));
}

TEST_F(EnzymeFilterTest, SiteLengthCountsEveryLetterButTheCutMark)
{
    // BsaJI's C^CNNGG passes because each N counts as a letter like the others.
    EXPECT_EQ(Passed(Lengths({6})), (Names{"BsaJI", "EcoRI", "EcoRV", "PstI"}));
    EXPECT_EQ(Passed(Lengths({4})), (Names{"MboI"}));
    // A site of 14 letters passes no length box; with the length filter on and no box, nothing passes.
    EXPECT_EQ(Passed(Lengths({4, 5, 6, 7, 8, 9, 10, 11, 12, 13})),
              (Names{"BsaJI", "EcoRI", "EcoRV", "MboI", "PstI"}));
    EXPECT_TRUE(Passed(Lengths({})).empty());
}

TEST_F(EnzymeFilterTest, TheEndOfTheCutSortsBluntFromEachOverhang)
{
    using End = PEnzymeFilter::End;
    // GAT^ATC has three letters on either side of its cut and is blunt. G^AATTC is cut before its
    // middle, which gives a five-prime overhang, and CTGCA^G after its middle, which gives a
    // three-prime one.
    EXPECT_EQ(Passed(EndFilter(End::Blunt)), (Names{"EcoRV"}));
    EXPECT_EQ(Passed(EndFilter(End::FivePrime)), (Names{"BsaJI", "EcoRI", "Long14", "MboI"}));
    EXPECT_EQ(Passed(EndFilter(End::ThreePrime)), (Names{"PstI"}));
}

TEST_F(EnzymeFilterTest, AnOverhangSequenceMustMatchExactlyAsTheLowerStrandReads)
{
    using End = PEnzymeFilter::End;
    struct Case {
        End end;
        const char* overhang;
        Names passed;
    };
    // The three-prime overhang is written with the upper strand's letters: CTGCA^G gives TGCA, not
    // its complement ACGT.
    const Case cases[] = {
        {End::FivePrime, "TTAA", {"EcoRI"}},
        // The five-prime overhang is the lower strand's letters, left to right.
        {End::FivePrime, "AATT", {}},
        {End::FivePrime, "", {}},
        {End::ThreePrime, "TGCA", {"PstI"}},
        // Ambiguity letters are compared as letters, not expanded.
        {End::FivePrime, "GNNC", {"BsaJI"}},
        {End::FivePrime, "GAAC", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Passed(EndFilter(c.end, c.overhang)), c.passed) << c.overhang;
}

TEST_F(EnzymeFilterTest, HeatInactivationKeepsOnlyThoseThatCanBe)
{
    PEnzymeFilter filter;
    filter.heatOn = true;
    EXPECT_EQ(Passed(filter), (Names{"EcoRI", "PstI"}));
    filter.lengthOn = true;
    // Element 2 is a length of six. The criteria must hold together: heat leaves EcoRI and PstI,
    // both have six letters, and the five-prime end then drops PstI.
    filter.lengths[2] = true;
    filter.endOn = true;
    filter.end = PEnzymeFilter::End::FivePrime;
    EXPECT_EQ(Passed(filter), (Names{"EcoRI"}));
}

} // namespace
