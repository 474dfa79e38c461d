#include "enzyme/PSitesViewText.h"

#include <gtest/gtest.h>

namespace {

PEnzymeSites Hit(const char* name, const char* site, std::vector<std::int32_t> positions)
{
    return {name, site, std::move(positions)};
}

TEST(SitesViewTextTest, AnItemTakesARowForEveryFivePositionsAndItsLastRowEndsWithItsLastNumber)
{
    const auto rows = PSitesViewText::BuildRows(
        {Hit("EcoRI", "G^AATTC", {0, 1, 2, 3, 4, 5, 6}), Hit("PstI", "CTGCA^G", {10, 20, 30, 40, 50})}, 1);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (PEnzymeSites3{"1", " EcoRI", " G^AATTC", " 7", "1, 2, 3, 4, 5, "}));
    EXPECT_EQ(rows[1], (PEnzymeSites3{"", "", "", "", "6, 7"}));
    EXPECT_EQ(rows[2], (PEnzymeSites3{"2", " PstI", " CTGCA^G", " 5", "11, 21, 31, 41, 51"}));
}

TEST(SitesViewTextTest, PositionsAreShownInTheUsersNumberingWithoutBaseZero)
{
    struct Case {
        long first;
        std::int32_t position;
        const char* shown;
    };
    const Case cases[] = {{1, 0, "1"}, {-10, 0, "-10"}, {-10, 9, "-1"}, {-10, 10, "1"}, {-10, 11, "2"}, {100, 5, "105"}};
    for (const Case& c : cases) {
        const auto rows = PSitesViewText::BuildRows({Hit("X", "^A", {c.position})}, c.first);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].positionText, c.shown) << c.first << " " << c.position;
    }
    EXPECT_TRUE(PSitesViewText::BuildRows({}, 1).empty());
}

TEST(SitesViewTextTest, TheItemsNotFoundAreListedOrTheirAbsenceSaid)
{
    EXPECT_EQ(PSitesViewText::NotFoundText(PEnzymeList::enzymes, {}), "There are no non-cutters.");
    EXPECT_EQ(PSitesViewText::NotFoundText(PEnzymeList::motifs, {}), "All selected motifs are present.");
    EXPECT_EQ(PSitesViewText::NotFoundText(PEnzymeList::enzymes, {"NotI", "SfiI"}),
              "Enzymes which do NOT cut the sequence:\n  1. NotI\n  2. SfiI\n");
    EXPECT_EQ(PSitesViewText::NotFoundText(PEnzymeList::motifs, {"TATA"}),
              "Motifs NOT present in the sequence:\n  1. TATA\n");
}

TEST(SitesViewTextTest, SixRulerStepsCoverTheSequence)
{
    EXPECT_EQ(PSitesViewText::RulerStep(1000), 175);
    EXPECT_EQ(PSitesViewText::RulerStep(20), 25);
    EXPECT_EQ(PSitesViewText::RulerStep(150), 50);
}

} // namespace
