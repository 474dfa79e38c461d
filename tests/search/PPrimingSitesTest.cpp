// The false-priming arithmetic of the Edit Primer window: site numbers, the site chosen among
// equally stable ones, and the primer's own binding on its template.
#include "search/PPrimingSites.h"

#include "platform/collect/RWSortedVector.h"
#include "primer/CalcDuplexStability.h"
#include "primer/PStructure.h"

#include <gtest/gtest.h>

namespace {

// A site as the analysis writes it: its second line names the base it starts at.
PStructure* Site(float energy, long number)
{
    const std::string second = "3' [" + std::to_string(number) + "] TTGCA [" + std::to_string(number + 4) + "] 5'";
    return new PStructure(energy, 0, 5, RWCString("5' ACGT 3'"), RWCString(second.c_str()), RWCString(" "),
                          RWCString(" "), 0, 0, 0, 0);
}

class Sites {
public:
    ~Sites() { list.clearAndDestroy(); }
    RWSortedVector list;
};

TEST(PrimingSitesTest, SiteNumberIsTheBracketedWordOfTheSecondLine)
{
    const std::unique_ptr<PStructure> site(Site(-12.0f, -35));
    EXPECT_EQ(PPrimingSites::SiteNumber(*site), -35);
    const PStructure plain(-1.0f, 0, 0, RWCString("a"), RWCString("3'"), RWCString(" "), RWCString(" "), 0, 0, 0, 0);
    EXPECT_FALSE(PPrimingSites::SiteNumber(plain));
}

TEST(PrimingSitesTest, NumbersBecomeTemplatePositions)
{
    struct Case {
        long number;
        long firstBaseNumber;
        int position;
    };
    for (const Case& c : {Case{5, -10, 14}, Case{-3, -10, 7}, Case{120, 1, 119}, Case{-10, -10, 0}})
        EXPECT_EQ(PPrimingSites::PositionOfNumber(c.number, c.firstBaseNumber), c.position) << c.number;
}

TEST(PrimingSitesTest, PrimerStartCountsAntisensePrimersFromTheirOtherEnd)
{
    EXPECT_EQ(PPrimingSites::PrimerStart(149, 20, true, 1), 150);
    EXPECT_EQ(PPrimingSites::PrimerStart(149, 20, false, 1), 169);
    EXPECT_EQ(PPrimingSites::PrimerStart(20, 20, true, -10), 11);
}

TEST(PrimingSitesTest, TiedSitesGoToTheFirstBeyondThePrimer)
{
    Sites sites;
    sites.list.insert(Site(-14.5f, 120));
    sites.list.insert(Site(-14.5f, 300));
    sites.list.insert(Site(-9.0f, 400));
    // The structure display: number less one beyond the start.
    EXPECT_EQ(PPrimingSites::SiteNumber(*static_cast<PStructure*>(
                  sites.list.at(PPrimingSites::ChooseSite(sites.list, 150, false, 1)))),
              300);
    EXPECT_EQ(PPrimingSites::ChooseSite(sites.list, 500, false, 1), 0u);
    EXPECT_EQ(PPrimingSites::ChooseSite(RWSortedVector(), 10, false, 1), 0u);
}

TEST(PrimingSitesTest, RoundedTiesCountForAMove)
{
    Sites sites;
    sites.list.insert(Site(-18.31f, 120));
    sites.list.insert(Site(-18.29f, 300));
    EXPECT_EQ(PPrimingSites::SiteNumber(*static_cast<PStructure*>(
                  sites.list.at(PPrimingSites::ChooseSite(sites.list, 150, true, 0)))),
              300);
    EXPECT_EQ(PPrimingSites::SiteNumber(*static_cast<PStructure*>(
                  sites.list.at(PPrimingSites::ChooseSite(sites.list, 150, false, 0)))),
              120);
    EXPECT_FLOAT_EQ(PPrimingSites::Rounded(-18.34f), -18.3f);
}

TEST(PrimingSitesTest, OwnBindingIsTheLastRunThatBinds)
{
    const std::string strand = "TTTTACGGATCCAGTCAGG";
    const std::string primer = "ACGGATCCAGTCAGG";
    // The whole primer pairs and ends with the template: one run.
    EXPECT_FLOAT_EQ(PPrimingSites::OwnBinding(primer, true, 4, strand),
                    PPrimingSites::Rounded(-CalcDuplexStability(primer)));
    // An N at column 7 splits it into 7 and 7: the last run counts.
    const std::string split = "ACGGATCNAGTCAGG";
    EXPECT_FLOAT_EQ(PPrimingSites::OwnBinding(split, true, 4, strand),
                    PPrimingSites::Rounded(-CalcDuplexStability("AGTCAGG")));
    // Six matching columns bind only at the 3' end.
    EXPECT_FLOAT_EQ(PPrimingSites::OwnBinding("ACGGATNNNNNNNNN", true, 4, strand), 0.0f);
    EXPECT_FLOAT_EQ(PPrimingSites::OwnBinding("NNNNNNNNNGTCAGG", true, 4, strand),
                    PPrimingSites::Rounded(-CalcDuplexStability("GTCAGG")));
    // An anti-sense primer pairs with the sense strand base for base, read from its 3' end.
    const std::string antisense = "CCTGACTGGATCCGT";
    EXPECT_FLOAT_EQ(PPrimingSites::OwnBinding(antisense, false, 4, strand),
                    PPrimingSites::Rounded(-CalcDuplexStability(antisense)));
}

} // namespace
