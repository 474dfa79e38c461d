#include "primer/PPrimerReportPlan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Plan = PPrimerReportPlan;
using Part = Plan::Part;

// A page 1000 high with its top margin at 30 and lines 10 apart: the first line at 75, the
// bottom limit at 970, continued pages resume at 50.
constexpr Plan::Geometry kPage{30, 970, 10};

Plan::Counts Counts(std::array<std::size_t, 3> sense, std::array<std::size_t, 3> antisense, std::size_t cross)
{
    Plan::Counts counts;
    counts.sense = sense;
    counts.antisense = antisense;
    counts.crossDimers = cross;
    return counts;
}

using Key = std::tuple<Part, int, int, std::size_t>;

Key KeyOf(const Plan::Element& element)
{
    return {element.part, element.owner, element.kind, element.index};
}

std::vector<Plan::Element> AllElements(const Plan& plan)
{
    std::vector<Plan::Element> elements;
    for (std::size_t page = 0; page < plan.GetPageCount(); ++page)
        for (const Plan::Element& element : plan.GetPage(page))
            elements.push_back(element);
    return elements;
}

// Every part the report should hold, in report order, for a pair listed in full.
std::vector<Key> ExpectedPairAll(const Plan::Counts& counts)
{
    std::vector<Key> keys{{Part::kSenseBlock, 0, 0, 0}, {Part::kAntisenseBlock, 0, 0, 0}, {Part::kProperties, 0, 0, 0}};
    for (int owner : {0, 1}) {
        keys.emplace_back(Part::kHeading, owner, 0, 0);
        const auto& lists = owner == 0 ? counts.sense : counts.antisense;
        for (int kind = 0; kind < 3; ++kind) {
            if (lists[kind] == 0)
                keys.emplace_back(Part::kNoneFound, owner, kind, 0);
            for (std::size_t index = 0; index < lists[kind]; ++index)
                keys.emplace_back(Part::kStructure, owner, kind, index);
        }
    }
    keys.emplace_back(Part::kHeading, 2, 0, 0);
    for (std::size_t index = 0; index < counts.crossDimers; ++index)
        keys.emplace_back(Part::kStructure, 2, 3, index);
    if (counts.crossDimers == 0)
        keys.emplace_back(Part::kNoCrossDimers, 2, 3, 0);
    return keys;
}

// The lowest baseline of each part, counted from its first line: a primer block's template
// line, the properties table's bottom rule (a pair's), a structure's lower strand.
double LastLine(const Plan::Element& element, double lh)
{
    switch (element.part) {
    case Part::kSenseBlock:
    case Part::kAntisenseBlock:
        return element.y + 2 * lh;
    case Part::kProperties:
        return element.y + 8 * lh;
    case Part::kStructure:
        return element.y + (element.index == 0 ? 4 : 3) * lh;
    default:
        return element.y;
    }
}

// Nothing is cut: every part ends above the bottom limit, unless it is the only thing on a page
// too small for it; and every page holds something.
void ExpectNothingCut(const Plan& plan, const Plan::Geometry& geometry)
{
    for (std::size_t page = 0; page < plan.GetPageCount(); ++page) {
        const Plan::Page& elements = plan.GetPage(page);
        ASSERT_FALSE(elements.empty()) << "page " << page;
        for (std::size_t at = 0; at < elements.size(); ++at) {
            if (page > 0 && at == 0)
                continue;
            EXPECT_LE(LastLine(elements[at], geometry.lineHeight), geometry.bottom) << "page " << page << " at " << at;
        }
    }
}

TEST(PrimerReportPlan, MostStableForAPairPrintsSevenItemsOfFiveLinesEachFollowedByABlankLine)
{
    const Plan plan(Plan::Primers::kPair, false, Counts({2, 3, 4}, {1, 0, 2}, 5), kPage);
    ASSERT_EQ(plan.GetPageCount(), 1u);
    const Plan::Page& page = plan.GetPage(0);
    const std::vector<std::pair<Key, double>> expected = {
        {{Part::kSenseBlock, 0, 0, 0}, 75},
        {{Part::kAntisenseBlock, 0, 0, 0}, 115},
        {{Part::kProperties, 0, 0, 0}, 155},
        // The table ends at 155 + 80; the sections begin two lines below the line after it.
        {{Part::kHeading, 0, 0, 0}, 265},
        {{Part::kStructure, 0, 0, 0}, 275},
        {{Part::kStructure, 0, 1, 0}, 335},
        {{Part::kStructure, 0, 2, 0}, 395},
        {{Part::kHeading, 1, 0, 0}, 455},
        {{Part::kStructure, 1, 0, 0}, 465},
        {{Part::kNoneFound, 1, 1, 0}, 525},
        {{Part::kStructure, 1, 2, 0}, 555},
        {{Part::kHeading, 2, 0, 0}, 625},
        {{Part::kStructure, 2, 3, 0}, 635},
    };
    ASSERT_EQ(page.size(), expected.size());
    for (std::size_t i = 0; i < page.size(); ++i) {
        EXPECT_EQ(KeyOf(page[i]), expected[i].first) << i;
        EXPECT_DOUBLE_EQ(page[i].y, expected[i].second) << i;
    }
}

TEST(PrimerReportPlan, ListingAllNumbersEveryStructureAndOnlyTheFirstOfAListHasATitleLine)
{
    const Plan plan(Plan::Primers::kSense, true, Counts({3, 0, 1}, {9, 9, 9}, 9), kPage);
    const Plan::Page& page = plan.GetPage(0);
    // Block, table, heading, three hairpins, the none-found dimers, one site; no anti-sense
    // primer and no pair section.
    ASSERT_EQ(page.size(), 8u);
    EXPECT_EQ(KeyOf(page[0]), Key(Part::kSenseBlock, 0, 0, 0));
    EXPECT_DOUBLE_EQ(page[1].y, 115);
    // A one-primer table is three lines shorter than a pair's.
    EXPECT_DOUBLE_EQ(page[2].y, 115 + 60 + 20);
    // The first hairpin has five lines, the next two four each.
    EXPECT_DOUBLE_EQ(page[3].y, 205);
    EXPECT_DOUBLE_EQ(page[4].y, 255);
    EXPECT_DOUBLE_EQ(page[5].y, 295);
    EXPECT_EQ(KeyOf(page[6]), Key(Part::kNoneFound, 0, 1, 0));
    EXPECT_DOUBLE_EQ(page[6].y, 345);
    EXPECT_EQ(KeyOf(page[7]), Key(Part::kStructure, 0, 2, 0));
    EXPECT_DOUBLE_EQ(page[7].y, 375);
}

TEST(PrimerReportPlan, TheAntisensePrimerAloneHasNoBlankLinesBeforeItsBlock)
{
    const Plan plan(Plan::Primers::kAntisense, false, Counts({1, 1, 1}, {1, 1, 1}, 1), kPage);
    const Plan::Page& page = plan.GetPage(0);
    EXPECT_EQ(KeyOf(page[0]), Key(Part::kAntisenseBlock, 0, 0, 0));
    EXPECT_DOUBLE_EQ(page[0].y, 75);
    EXPECT_EQ(KeyOf(page[2]), Key(Part::kHeading, 1, 0, 0));
    EXPECT_EQ(KeyOf(page.back()), Key(Part::kStructure, 1, 2, 0));
}

TEST(PrimerReportPlan, APairWithoutCrossDimersEndsWithItsOwnLine)
{
    const Plan all(Plan::Primers::kPair, true, Counts({0, 0, 0}, {0, 0, 0}, 0), kPage);
    const Plan::Element& heading = all.GetPage(0).end()[-2];
    const Plan::Element& last = all.GetPage(0).back();
    EXPECT_EQ(KeyOf(heading), Key(Part::kHeading, 2, 0, 0));
    EXPECT_EQ(KeyOf(last), Key(Part::kNoCrossDimers, 2, 3, 0));
    EXPECT_DOUBLE_EQ(last.y, heading.y + 20);

    const Plan mostStable(Plan::Primers::kPair, false, Counts({0, 0, 0}, {0, 0, 0}, 0), kPage);
    EXPECT_EQ(KeyOf(mostStable.GetPage(0).back()), Key(Part::kNoneFound, 2, 3, 0));
    EXPECT_DOUBLE_EQ(mostStable.GetPage(0).back().y, mostStable.GetPage(0).end()[-2].y + 10);
}

TEST(PrimerReportPlan, AFullPageResumesAtTheNextStructureWithoutRepeatingTheHeading)
{
    const Plan::Counts counts = Counts({2, 40, 1}, {1, 1, 1}, 2);
    const Plan plan(Plan::Primers::kPair, true, counts, kPage);
    ASSERT_GT(plan.GetPageCount(), 1u);
    const Plan::Page& first = plan.GetPage(0);
    const Plan::Page& second = plan.GetPage(1);
    // The first page stops with room for fewer than six lines after its last structure.
    EXPECT_EQ(first.back().part, Part::kStructure);
    const int lines = first.back().index == 0 ? 4 : 3;
    EXPECT_GT(first.back().y + (lines + 1 + 6) * 10, 970);
    // The next dimer opens the second page, 2 x top - lh from the top.
    EXPECT_EQ(KeyOf(second.front()), Key(Part::kStructure, 0, 1, first.back().index + 1));
    EXPECT_DOUBLE_EQ(second.front().y, 50);
    std::vector<Key> keys;
    for (const Plan::Element& element : AllElements(plan))
        keys.push_back(KeyOf(element));
    EXPECT_EQ(keys, ExpectedPairAll(counts));
    ExpectNothingCut(plan, kPage);
}

TEST(PrimerReportPlan, TheAntisenseHeadingOpensTheNextPageWhenFewerThanSixLinesAreLeft)
{
    // Forty dimers leave the sense section's end near a page's foot for some bottom limit.
    for (double bottom = 600; bottom <= 700; bottom += 5) {
        const Plan::Geometry geometry{30, bottom, 10};
        const Plan plan(Plan::Primers::kPair, true, Counts({1, 40, 1}, {1, 1, 1}, 1), geometry);
        for (std::size_t page = 0; page < plan.GetPageCount(); ++page) {
            const Plan::Page& elements = plan.GetPage(page);
            for (std::size_t at = 0; at < elements.size(); ++at) {
                if (elements[at].part != Part::kHeading)
                    continue;
                EXPECT_LT(at + 1, elements.size()) << "a heading alone at a page's foot, bottom " << bottom;
                if (at > 0) {
                    EXPECT_LE(elements[at].y + 6 * 10, bottom) << bottom;
                }
            }
        }
        ExpectNothingCut(plan, geometry);
    }
}

TEST(PrimerReportPlan, EveryPageOfAReportOfMoreThanFiftyPagesHoldsItsPartsInOrder)
{
    const Plan::Counts counts = Counts({30, 800, 400}, {20, 600, 300}, 250);
    const Plan plan(Plan::Primers::kPair, true, counts, kPage);
    EXPECT_GT(plan.GetPageCount(), 50u);
    std::vector<Key> keys;
    for (const Plan::Element& element : AllElements(plan))
        keys.push_back(KeyOf(element));
    EXPECT_EQ(keys, ExpectedPairAll(counts));
    ExpectNothingCut(plan, kPage);
    EXPECT_TRUE(plan.GetPage(plan.GetPageCount()).empty());
}

TEST(PrimerReportPlan, APageTooSmallForAStructureStillTakesOneAndTheReportEnds)
{
    // From the resumed line at 50 only 45 are left: less than a structure needs.
    const Plan::Geometry tiny{30, 95, 10};
    const Plan::Counts counts = Counts({3, 3, 3}, {3, 3, 3}, 3);
    const Plan plan(Plan::Primers::kPair, true, counts, tiny);
    std::vector<Key> keys;
    for (const Plan::Element& element : AllElements(plan))
        keys.push_back(KeyOf(element));
    EXPECT_EQ(keys, ExpectedPairAll(counts));
    // The first page keeps the title even when nothing else fits under it.
    for (std::size_t page = 1; page < plan.GetPageCount(); ++page)
        EXPECT_FALSE(plan.GetPage(page).empty()) << page;
    EXPECT_LE(plan.GetPageCount(), keys.size());
}

TEST(PrimerReportPlan, PrimerBlocksAndTheTableMoveWholeToTheNextPage)
{
    // The anti-sense block fits below the sense block; the table does not and moves.
    const Plan::Geometry shortPage{30, 150, 10};
    const Plan plan(Plan::Primers::kPair, false, Counts({1, 1, 1}, {1, 1, 1}, 1), shortPage);
    ASSERT_GE(plan.GetPageCount(), 2u);
    ASSERT_EQ(plan.GetPage(0).size(), 2u);
    EXPECT_EQ(KeyOf(plan.GetPage(0)[1]), Key(Part::kAntisenseBlock, 0, 0, 0));
    EXPECT_DOUBLE_EQ(plan.GetPage(0)[1].y, 115);
    EXPECT_EQ(KeyOf(plan.GetPage(1)[0]), Key(Part::kProperties, 0, 0, 0));
    EXPECT_DOUBLE_EQ(plan.GetPage(1)[0].y, 50);
    ExpectNothingCut(plan, shortPage);

    // With room for only the sense block, the anti-sense block starts the next page.
    const Plan::Geometry shorter{30, 140, 10};
    const Plan moved(Plan::Primers::kPair, false, Counts({1, 1, 1}, {1, 1, 1}, 1), shorter);
    ASSERT_EQ(moved.GetPage(0).size(), 1u);
    EXPECT_EQ(KeyOf(moved.GetPage(1)[0]), Key(Part::kAntisenseBlock, 0, 0, 0));
    ExpectNothingCut(moved, shorter);
}

}  // namespace

namespace {

// A pair on an alignment of 40 sequences: the product-size table runs over two pages, every
// part under its title and heads (rows from 4.5 lines below the part's top, 1.5 lines apart),
// no row below the bottom limit, and the structures after it.
TEST(PrimerReportPlan, TheProductSizeTableOfManyAlignedSequencesGoesOnOverPages)
{
    const Plan plan(Plan::Primers::kPair, false, Counts({1, 1, 1}, {1, 1, 1}, 1), kPage, 40);
    std::size_t nextRow = 0;
    std::size_t lastTablePage = 0;
    std::vector<std::size_t> tablePages;
    for (std::size_t page = 0; page < plan.GetPageCount(); ++page) {
        for (const Plan::Element& element : plan.GetPage(page)) {
            if (element.part != Part::kProductSizes)
                continue;
            EXPECT_EQ(element.index, nextRow);
            ASSERT_GT(element.kind, 0);
            const double lastRow = element.y + 45 + 15 * (element.kind - 1);
            EXPECT_LE(lastRow + 1, kPage.bottom) << "page " << page;
            nextRow += std::size_t(element.kind);
            tablePages.push_back(page);
            lastTablePage = page;
        }
    }
    EXPECT_EQ(nextRow, 40u);
    EXPECT_EQ(tablePages.size(), 2u);
    ASSERT_EQ(tablePages.size(), 2u);
    EXPECT_EQ(tablePages[1], tablePages[0] + 1);
    // The continued part starts where a continued page resumes.
    EXPECT_EQ(plan.GetPage(tablePages[1]).front().part, Part::kProductSizes);
    EXPECT_EQ(plan.GetPage(tablePages[1]).front().y, 50);
    const Plan::Page& last = plan.GetPage(lastTablePage);
    const bool headingFollows = std::any_of(last.begin(), last.end(), [](const Plan::Element& element) {
        return element.part == Part::kHeading && element.owner == Plan::kSenseOwner;
    });
    EXPECT_TRUE(headingFollows || plan.GetPage(lastTablePage + 1).front().part == Part::kHeading);
}

// On the same alignment a pair gets the table; one primer gets its block, its table of
// properties and its structures, and no table of product sizes.
TEST(PrimerReportPlan, OnePrimerOnAnAlignmentHasNoProductSizeTable)
{
    const auto keys = [](const Plan& plan) {
        std::vector<Key> all;
        for (const Plan::Element& element : AllElements(plan))
            all.push_back(KeyOf(element));
        return all;
    };
    const Plan pair(Plan::Primers::kPair, false, Counts({1, 1, 1}, {1, 1, 1}, 1), kPage, 3);
    const std::vector<Key> pairKeys = keys(pair);
    EXPECT_NE(std::find_if(pairKeys.begin(), pairKeys.end(),
                           [](const Key& key) { return std::get<0>(key) == Part::kProductSizes; }),
              pairKeys.end());
    const Plan plan(Plan::Primers::kSense, false, Counts({1, 1, 1}, {1, 1, 1}, 1), kPage, 3);
    EXPECT_EQ(keys(plan), (std::vector<Key>{{Part::kSenseBlock, 0, 0, 0},
                                            {Part::kProperties, 0, 0, 0},
                                            {Part::kHeading, 0, 0, 0},
                                            {Part::kStructure, 0, 0, 0},
                                            {Part::kStructure, 0, 1, 0},
                                            {Part::kStructure, 0, 2, 0}}));
}

}  // namespace
